/*
 * Lists by hand every table the main database should hold, with its columns in their exact order,
 * for the schema tests to compare against what a newly built database reports. Each TabelaEsperada
 * pairs a table name with its column list. colunas() turns one space-separated literal into that
 * list. esquemaEsperado() builds the whole vector once and hands out a reference to it. Names keep
 * the mixed case of the data model, so callers comparing against a live database fold case
 * themselves.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Every table of the main database with its columns in order, written out
// from the data model by hand (not from the schema files), so a column that
// the schema loses, renames or moves shows up.
struct TabelaEsperada
{
    // The table name as the schema spells it; the tests both look it up and splice it unquoted
    // into SQL text.
    QString nome;
    // Column names in declaration order. Order matters because the tests compare whole lists. The
    // insert test also takes the first entry as the column to probe for its marker value.
    QStringList colunas;
};

// Splits a space-separated Latin-1 literal into names. SkipEmptyParts lets the adjacent string
// pieces, each ending in a space, join without producing empty names. For example "a  b " yields
// {"a", "b"}, and an empty literal yields an empty list.
inline QStringList colunas(const char* lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Returns the same function-local static vector on every call. The language runs its
// initialization once, even when the first calls are concurrent, and it lives until program exit,
// so the returned reference stays valid.
inline const std::vector<TabelaEsperada>& esquemaEsperado()
{
    // Only the column order inside each entry is compared as written. The test sorts the table
    // names case-insensitively before comparing them with the database, so the grouping of tables
    // here carries no meaning for that check.
    static const std::vector<TabelaEsperada> tabelas = {
        // Registry
        {QStringLiteral("ISRC_pessoa_tb"),
         colunas("id_pessoa cod_pessoa nome_razao tp_pessoa cpf_cnpj tp_cpf cod_kemo email fantasia insc_estadual "
                 "insc_municipal dt_nascimento sexo estado_civil nacionalidade identidade orgao_emissor profissao "
                 "is_autor is_editora is_produtor_fono is_interprete is_musico observacao "
                 "dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_titular_tb"),
         colunas("id_titular id_pessoa id_sociedade cod_cae cod_omb cod_ipn is_nacional "
                 "dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_titular_pseudonimo_tb"),
         colunas("id_pseudonimo id_titular pseudonimo is_principal dt_inclusao dt_alteracao usuario")},
        {QStringLiteral("ISRC_endereco_tb"),
         colunas("id_endereco id_pessoa endereco complemento bairro cidade cep id_uf id_pais is_correspondencia "
                 "is_entrega dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_telefone_tb"),
         colunas("id_telefone id_pessoa tp_telefone ddi ddd telefone ramal dt_inclusao dt_alteracao usuario "
                 "is_deleted")},
        {QStringLiteral("ISRC_contato_tb"),
         colunas("id_contato id_pessoa nome email id_telefone observacao dt_inclusao dt_alteracao usuario "
                 "is_deleted")},
        {QStringLiteral("ISRC_coletivo_tb"),
         colunas("id_coletivo cod_coletivo nome pseudonimo cod_cae CODOLD is_nacional sigla id_coletivo_tipo "
                 "cod_coletivo_KEMO dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("COLETIVO_TIPO"), colunas("ID_COLETIVO_TIPO DESCRICAO is_deleted")},
        {QStringLiteral("ISRC_titular_coletivo_tb"),
         colunas("id_titular_coletivo id_titular id_coletivo dt_entrada dt_saida dt_inclusao dt_alteracao usuario "
                 "is_deleted")},
        {QStringLiteral("ISRC_sociedade_tb"),
         colunas("id_sociedade sgl_sociedade nome ind_nacional dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_categoria_tb"),
         colunas("id_categoria cod_categoria desc_categoria tp_direito pct_max is_deleted usuario")},
        {QStringLiteral("ISRC_genero_tb"), colunas("id_genero cod_genero nome is_deleted")},
        {QStringLiteral("ISRC_uf_tb"), colunas("id_uf sigla nome is_deleted")},
        {QStringLiteral("ISRC_pais_tb"), colunas("id_pais sigla nome is_convroma is_deleted")},
        {QStringLiteral("ISRC_tipo_midia_tb"),
         colunas("id_tipo_midia dsc_tipo_midia dt_inclusao dt_alteracao is_deleted usuario")},
        {QStringLiteral("ISRC_grupo_instrumento_tb"),
         colunas("id_grupo_instrumento nome ind_part_calc_musico_acomp dt_inclusao is_deleted usuario")},
        {QStringLiteral("ISRC_instrumento_tb"),
         colunas("id_instrumento id_grupo_instrumento nome dt_inclusao dt_alteracao is_deleted usuario")},
        {QStringLiteral("ISRC_parametro_tb"),
         colunas("id_parametro id_produtor_fonografico sgl_IFPI sgl_radical_IFPI ano_base seq_ISRC id_pais versao "
                 "dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_sq_objeto_tb"), colunas("id_sq_objeto nome_objeto sequencial")},
        // Works, medleys and phonograms
        {QStringLiteral("ISRC_obra_tb"),
         colunas("id_obra cod_obra titulo_original subtitulo versao cod_ISWC id_genero is_nacional is_instrumental "
                 "tip_iag dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_obra_titular_tb"),
         colunas("id_obra_titular id_obra id_titular id_categoria id_pseudonimo pct_autoral dt_inclusao "
                 "dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_poutporrit_tb"),
         colunas("id_poutporrit cod_poutporrit nome cod_IWC cod_poutporrit_KEMO dt_inclusao dt_alteracao usuario "
                 "is_deleted")},
        {QStringLiteral("ISRC_poutporrit_obra_tb"),
         colunas("id_poutporrit_obra id_poutporrit id_obra dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_fonograma_tb"),
         colunas("id_fonograma Cod_ISRC cod_GRA num_catalogo id_obra id_poutporrit id_genero id_tipo_fonograma "
                 "id_tipo_midia id_pais_origem id_pais_publicacao is_nacional is_instrumental is_publsimult "
                 "is_gravacao_propria tmp_duracao_min tmp_duracao_seg dt_grav_original dt_lancamento dt_emissao obs "
                 "arquivo cod_fonograma_KEMO id_coletivo cod_arranjo dsc_complemento_arranjo id_pacote "
                 "cod_agregadora tip_iag dt_inclusao dt_alteracao usuario is_deleted")},
        {QStringLiteral("ISRC_fonograma_titular_tb"),
         colunas("id_fonograma_titular id_fonograma id_titular id_categoria id_pseudonimo id_coletivo "
                 "pct_participacao dt_inicontrato dt_fimcontrato IND_CALC_AUTO dt_inclusao dt_alteracao usuario "
                 "is_deleted")},
        {QStringLiteral("ISRC_fono_titular_instru_tb"),
         colunas("id_fono_titular_instru id_fonograma_titular id_instrumento id_categoria dt_inclusao dt_alteracao "
                 "usuario is_deleted")},
        {QStringLiteral("FONOGRAMA_COLETIVO"), colunas("ID_FONOGRAMA_COLETIVO ID_FONOGRAMA ID_COLETIVO")},
        {QStringLiteral("ISRC_tipo_fonograma_tb"),
         colunas("id_tipo_fonograma dsc_tipo_fonograma IND_SITUACAO ind_trilha")},
        {QStringLiteral("ISRC_arranjo_tb"), colunas("cod_arranjo dsc_arranjo ind_complemento is_deleted")},
        {QStringLiteral("ISRC_pacote_tb"), colunas("id_pacote dsc_pacote is_deleted")},
        {QStringLiteral("ISRC_agregadora_tb"),
         colunas("cod_agregadora nom_agregadora ind_situacao sgl_pais ind_nacionalidade")},
        {QStringLiteral("ISRC_pais_grupo_tb"), colunas("cod_pais_grupo sgl_pais_grupo sgl_pais")},
        // Generative AI
        {QStringLiteral("ISRC_elemento_tb"), colunas("id_elemento dsc_elemento ind_uso")},
        {QStringLiteral("ISRC_obra_elemento_tb"), colunas("id_obra id_elemento dsc_ferramenta dsc_prompt")},
        {QStringLiteral("ISRC_fonograma_elemento_tb"), colunas("id_fonograma id_elemento dsc_ferramenta dsc_prompt")},
        // Exports
        {QStringLiteral("isrc_controle_exportacao_tb"), colunas("id_exportacao dat_exportacao nom_arquivo usuario")},
        {QStringLiteral("isrc_dados_exportacao_tb"), colunas("id_exportacao cod_isrc titulo")},
        // GRUPO_INSTRU_TEMP and INSTRUMENTO_TEMP are absent on purpose: the
        // instrument synchronization creates them for one run and drops them.
    };
    return tabelas;
}
