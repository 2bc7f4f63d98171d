/*
 * Data access for a phonogram record and the rows attached to it. Lookup lists feed the window's
 * combos, and typed texts are matched back to ids, either in SQL ignoring case and surrounding
 * blanks, or in the client ignoring accents as well. A new phonogram is kept under a negative id
 * while it is edited: IncluiTemporario creates that row, PromoveFonograma moves it and its holder,
 * collective and element rows to a positive id, and DescartaFonograma or DescartaTemporarios
 * remove such rows. DefinicaoTabela lets LeLinhas, LimpaLinhas and InsereLinha snapshot and
 * restore one phonogram's rows table by table, with columns in a fixed order. ISRC questions are
 * passed on to TDmIsrc.
 */
#include "phonograms/DmDadosFonograma.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"
#include "phonograms/Categorias.h"
#include "phonograms/DmFonogramaTitular.h"
#include "phonograms/DmIsrc.h"
#include "registry/DmDadosPessoa.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The bind map for the many statements whose only parameter is :id.
QVariantMap chave(int id)
{
    return {{QStringLiteral(":id"), id}};
}

// Texts of the combos are compared as the lists show them.
const QString porTexto = QStringLiteral(" upper(trim(%1)) = upper(trim(:texto))");

// A list text as the user may type it: without surrounding blanks, case or
// accents ("Música" finds "MUSICA").
QString semAcentos(const QString& texto)
{
    // NFD splits an accented letter into its base letter and a combining mark of category
    // Mark_NonSpacing, which the loop drops. For example, "Canção" becomes "Cancao" and then
    // "CANCAO".
    const QString decomposto = texto.trimmed().normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            resultado.append(c);
    return resultado.toUpper();
}

// The first row (in the statement's order) whose second column reads as
// `texto` without regard to case and accents; nothing when none does.
std::optional<QSqlRecord> porTextoSemAcentos(const QSqlDatabase& db, const QString& consulta, const QString& texto)
{
    const QString procurado = semAcentos(texto);
    // A text that is blank after trimming returns nothing without running the query, so it never
    // matches a row whose list text is blank.
    if (procurado.isEmpty())
        return std::nullopt;
    // Every row is read and compared here in the client rather than in SQL. When two rows read the
    // same, the statement's ORDER BY decides which one is found.
    QSqlQuery q = Sql::run(db, consulta);
    while (q.next())
        if (semAcentos(q.value(1).toString()) == procurado)
            return q.record();
    return std::nullopt;
}

// One table of a phonogram's snapshot. It holds the table name, the columns in the order LeLinhas
// reads and InsereLinha writes them, the filter and the ordering column.
struct DefinicaoTabela
{
    QString nome;
    QStringList colunas;
    QString filtro; // the rows of one phonogram, bound to :id
    QString ordem;
};

// The definitions are built on first use and live for the rest of the program, so colunas can hand
// out references to them. Elemento, and any value outside the listed cases, both get the element
// table.
const DefinicaoTabela& definicao(TDmDadosFonograma::Tabela tabela)
{
    using T = TDmDadosFonograma::Tabela;
    static const DefinicaoTabela fonograma{QStringLiteral("ISRC_fonograma_tb"),
                                           {QStringLiteral("id_fonograma"),
                                            QStringLiteral("Cod_ISRC"),
                                            QStringLiteral("cod_GRA"),
                                            QStringLiteral("num_catalogo"),
                                            QStringLiteral("id_obra"),
                                            QStringLiteral("id_poutporrit"),
                                            QStringLiteral("id_genero"),
                                            QStringLiteral("id_tipo_fonograma"),
                                            QStringLiteral("id_tipo_midia"),
                                            QStringLiteral("id_pais_origem"),
                                            QStringLiteral("id_pais_publicacao"),
                                            QStringLiteral("is_nacional"),
                                            QStringLiteral("is_instrumental"),
                                            QStringLiteral("is_publsimult"),
                                            QStringLiteral("is_gravacao_propria"),
                                            QStringLiteral("tmp_duracao_min"),
                                            QStringLiteral("tmp_duracao_seg"),
                                            QStringLiteral("dt_grav_original"),
                                            QStringLiteral("dt_lancamento"),
                                            QStringLiteral("dt_emissao"),
                                            QStringLiteral("obs"),
                                            QStringLiteral("arquivo"),
                                            QStringLiteral("cod_fonograma_KEMO"),
                                            QStringLiteral("id_coletivo"),
                                            QStringLiteral("cod_arranjo"),
                                            QStringLiteral("dsc_complemento_arranjo"),
                                            QStringLiteral("id_pacote"),
                                            QStringLiteral("cod_agregadora"),
                                            QStringLiteral("tip_iag"),
                                            QStringLiteral("dt_inclusao"),
                                            QStringLiteral("dt_alteracao"),
                                            QStringLiteral("usuario"),
                                            QStringLiteral("is_deleted")},
                                           QStringLiteral("id_fonograma = :id"),
                                           QStringLiteral("id_fonograma")};
    static const DefinicaoTabela titular{
        QStringLiteral("ISRC_fonograma_titular_tb"),
        {QStringLiteral("id_fonograma_titular"), QStringLiteral("id_fonograma"), QStringLiteral("id_titular"),
         QStringLiteral("id_categoria"), QStringLiteral("id_pseudonimo"), QStringLiteral("id_coletivo"),
         QStringLiteral("pct_participacao"), QStringLiteral("dt_inicontrato"), QStringLiteral("dt_fimcontrato"),
         QStringLiteral("IND_CALC_AUTO"), QStringLiteral("dt_inclusao"), QStringLiteral("dt_alteracao"),
         QStringLiteral("usuario"), QStringLiteral("is_deleted")},
        QStringLiteral("id_fonograma = :id"),
        QStringLiteral("id_fonograma_titular")};
    // Instrument rows carry no phonogram id, so this filter finds them through their holder rows.
    // They must therefore be read or deleted while those holder rows still point at the phonogram,
    // which is why each delete sequence here clears TitInstru before Titular.
    static const DefinicaoTabela titInstru{
        QStringLiteral("ISRC_fono_titular_instru_tb"),
        {QStringLiteral("id_fono_titular_instru"), QStringLiteral("id_fonograma_titular"),
         QStringLiteral("id_instrumento"), QStringLiteral("id_categoria"), QStringLiteral("dt_inclusao"),
         QStringLiteral("dt_alteracao"), QStringLiteral("usuario"), QStringLiteral("is_deleted")},
        QStringLiteral("id_fonograma_titular IN (SELECT id_fonograma_titular FROM ISRC_fonograma_titular_tb"
                       " WHERE id_fonograma = :id)"),
        QStringLiteral("id_fono_titular_instru")};
    static const DefinicaoTabela coletivo{
        QStringLiteral("FONOGRAMA_COLETIVO"),
        {QStringLiteral("ID_FONOGRAMA_COLETIVO"), QStringLiteral("ID_FONOGRAMA"), QStringLiteral("ID_COLETIVO")},
        QStringLiteral("ID_FONOGRAMA = :id"),
        QStringLiteral("ID_FONOGRAMA_COLETIVO")};
    static const DefinicaoTabela elemento{QStringLiteral("ISRC_fonograma_elemento_tb"),
                                          {QStringLiteral("id_fonograma"), QStringLiteral("id_elemento"),
                                           QStringLiteral("dsc_ferramenta"), QStringLiteral("dsc_prompt")},
                                          QStringLiteral("id_fonograma = :id"),
                                          QStringLiteral("id_elemento")};
    switch (tabela) {
    case T::Fonograma:
        return fonograma;
    case T::Titular:
        return titular;
    case T::TitInstru:
        return titInstru;
    case T::Coletivo:
        return coletivo;
    case T::Elemento:
        break;
    }
    return elemento;
}

// The phonogram's own columns, bound by name.
QVariantMap valoresColunas(int iId, const DadosFonograma& d)
{
    // These values feed atribuiColunas, and :agora and :usuario stamp the row. Zero ids and empty
    // texts are written as NULL, and registro reads NULL numbers back as 0 and NULL texts as
    // empty, so values survive a round trip. Durations use nullIfAbsent, so 0 minutes is kept
    // apart from no value.
    return {{QStringLiteral(":id"), iId},
            {QStringLiteral(":gra"), Sql::nullIfEmpty(d.codGra)},
            {QStringLiteral(":catalogo"), Sql::nullIfEmpty(d.numCatalogo)},
            {QStringLiteral(":emissao"), Sql::date(d.emissao)},
            {QStringLiteral(":propria"), Sql::flag(d.gravacaoPropria)},
            {QStringLiteral(":nacional"), Sql::flag(d.nacional)},
            {QStringLiteral(":instrumental"), Sql::flag(d.instrumental)},
            {QStringLiteral(":simultanea"), Sql::flag(d.publicacaoSimultanea)},
            {QStringLiteral(":minutos"), Sql::nullIfAbsent(d.minutos)},
            {QStringLiteral(":segundos"), Sql::nullIfAbsent(d.segundos)},
            {QStringLiteral(":gravacao"), Sql::date(d.gravacao)},
            {QStringLiteral(":lancamento"), Sql::date(d.lancamento)},
            {QStringLiteral(":obs"), Sql::nullIfEmpty(d.obs)},
            {QStringLiteral(":genero"), Sql::nullIfZero(d.idGenero)},
            {QStringLiteral(":tipo"), Sql::nullIfZero(d.idTipoFonograma)},
            {QStringLiteral(":midia"), Sql::nullIfZero(d.idTipoMidia)},
            {QStringLiteral(":origem"), Sql::nullIfZero(d.idPaisOrigem)},
            {QStringLiteral(":publicacao"), Sql::nullIfZero(d.idPaisPublicacao)},
            {QStringLiteral(":arranjo"), Sql::nullIfZero(d.codArranjo)},
            {QStringLiteral(":complemento"), Sql::nullIfEmpty(d.complementoArranjo)},
            {QStringLiteral(":pacote"), Sql::nullIfZero(d.idPacote)},
            {QStringLiteral(":obra"), Sql::nullIfZero(d.idObra)},
            {QStringLiteral(":poutporrit"), Sql::nullIfZero(d.idPoutPorrit)},
            {QStringLiteral(":agregadora"), Sql::nullIfZero(d.codAgregadora)},
            {QStringLiteral(":iag"), Sql::nullIfEmpty(d.tipIag)},
            {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
            {QStringLiteral(":usuario"), RetornaUsuario()}};
}

// The fragment sets is_deleted back to 0 and ends in a comma, so each caller appends its last
// assignments and the WHERE clause. The leading blank separates it from SET.
const QString atribuiColunas =
    QStringLiteral(" cod_GRA = :gra, num_catalogo = :catalogo, dt_emissao = :emissao, is_gravacao_propria = :propria,"
                   " is_nacional = :nacional, is_instrumental = :instrumental, is_publsimult = :simultanea,"
                   " tmp_duracao_min = :minutos, tmp_duracao_seg = :segundos, dt_grav_original = :gravacao,"
                   " dt_lancamento = :lancamento, obs = :obs, id_genero = :genero, id_tipo_fonograma = :tipo,"
                   " id_tipo_midia = :midia, id_pais_origem = :origem, id_pais_publicacao = :publicacao,"
                   " cod_arranjo = :arranjo, dsc_complemento_arranjo = :complemento, id_pacote = :pacote,"
                   " id_obra = :obra, id_poutporrit = :poutporrit, cod_agregadora = :agregadora, tip_iag = :iag,"
                   " is_deleted = 0, usuario = :usuario,");

} // namespace

ProximoIsrc TDmDadosFonograma::RetornaISRC(int operacao)
{
    // The operation code is passed on only as whether it equals 1.
    return TDmIsrc(db()).Proximo(operacao == 1);
}

bool TDmDadosFonograma::ExisteISRC(const QString& codigo, int iId)
{
    return TDmIsrc(db()).Existe(codigo, iId);
}

bool TDmDadosFonograma::ValidaRadical(const QString& pRadical, const QString& pRadicalBR)
{
    return TDmIsrc(db()).ValidaRadical(pRadical, pRadicalBR);
}

bool TDmDadosFonograma::ValidaPaisISRC(const QString& pRadical)
{
    return TDmIsrc(db()).ValidaPais(pRadical);
}

int TDmDadosFonograma::RetornaAnoBase()
{
    return TDmIsrc(db()).AnoBase();
}

QString TDmDadosFonograma::mensagemIsrcEsgotado(int anoBase)
{
    return TDmIsrc::mensagemEsgotado(anoBase);
}

Linhas TDmDadosFonograma::MostraDados(int iId)
{
    // SELECT * so that registro can read every column by name.
    return lerLinhas(
        Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_fonograma_tb WHERE id_fonograma = :id"), chave(iId)));
}

bool TDmDadosFonograma::Existe(int iId)
{
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_fonograma_tb WHERE id_fonograma = :id"), chave(iId));
}

FonogramaGravado TDmDadosFonograma::Le(int iId)
{
    const Linhas linhas = MostraDados(iId);
    // With no row found, the query's column record is read instead. registro still finds each
    // field by name, and existe and incluido then follow from whether id_fonograma and dt_inclusao
    // are null there.
    return registro(linhas.isEmpty() ? linhas.colunas : linhas.at(0));
}

FonogramaGravado TDmDadosFonograma::registro(const QSqlRecord& linha)
{
    // numero turns a NULL column into 0, which is how an absent lookup id is read. Only the two
    // durations use opcional, which keeps "not given" apart from 0.
    const auto texto = [&linha](const char* campo) { return linha.value(QString::fromLatin1(campo)).toString(); };
    const auto numero = [&linha](const char* campo) { return linha.value(QString::fromLatin1(campo)).toInt(); };
    const auto opcional = [&linha](const char* campo) {
        const QVariant v = linha.value(QString::fromLatin1(campo));
        return v.isNull() ? std::optional<int>() : std::optional<int>(v.toInt());
    };
    const auto data = [&linha](const char* campo) { return Sql::toDate(linha.value(QString::fromLatin1(campo))); };
    FonogramaGravado r;
    DadosFonograma& d = r.dados;
    d.codGra = texto("cod_GRA");
    d.numCatalogo = texto("num_catalogo");
    d.emissao = data("dt_emissao");
    // Any nonzero flag value reads as true.
    d.gravacaoPropria = numero("is_gravacao_propria") != 0;
    d.nacional = numero("is_nacional") != 0;
    d.instrumental = numero("is_instrumental") != 0;
    d.publicacaoSimultanea = numero("is_publsimult") != 0;
    d.minutos = opcional("tmp_duracao_min");
    d.segundos = opcional("tmp_duracao_seg");
    d.gravacao = data("dt_grav_original");
    d.lancamento = data("dt_lancamento");
    d.obs = texto("obs");
    d.idGenero = numero("id_genero");
    d.idTipoFonograma = numero("id_tipo_fonograma");
    d.idTipoMidia = numero("id_tipo_midia");
    d.idPaisOrigem = numero("id_pais_origem");
    d.idPaisPublicacao = numero("id_pais_publicacao");
    d.codArranjo = numero("cod_arranjo");
    d.complementoArranjo = texto("dsc_complemento_arranjo");
    d.idPacote = numero("id_pacote");
    d.idObra = numero("id_obra");
    d.idPoutPorrit = numero("id_poutporrit");
    d.codAgregadora = numero("cod_agregadora");
    d.tipIag = texto("tip_iag");
    r.codIsrc = texto("Cod_ISRC");
    // existe is set once a row is found, while incluido is set only after GravaNovo has stamped
    // dt_inclusao. A row made by IncluiTemporario therefore exists but is not yet incluido.
    r.existe = !linha.value(QStringLiteral("id_fonograma")).isNull();
    r.incluido = !linha.value(QStringLiteral("dt_inclusao")).isNull();
    return r;
}

Linhas TDmDadosFonograma::MostraGenero()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_genero, nome FROM ISRC_genero_tb WHERE is_deleted = 0"
                                                   " ORDER BY nome COLLATE PTBR")));
}

Linhas TDmDadosFonograma::MostraClassificacao(bool novos)
{
    // With novos, only types whose IND_SITUACAO is 'A' are listed; otherwise inactive types are
    // listed too.
    return lerLinhas(Sql::run(db(), QStringLiteral(" SELECT id_tipo_fonograma, dsc_tipo_fonograma, ind_trilha "
                                                   "   FROM ISRC_tipo_fonograma_tb ") +
                                        (novos ? QStringLiteral(" WHERE IND_SITUACAO = 'A' ") : QString()) +
                                        QStringLiteral("  ORDER BY dsc_tipo_fonograma COLLATE PTBR ")));
}

Linhas TDmDadosFonograma::MostraPais()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_pais, nome, is_convroma, sigla FROM ISRC_pais_tb"
                                                   " WHERE is_deleted = 0 ORDER BY nome COLLATE PTBR")));
}

Linhas TDmDadosFonograma::MostraTipoMidia()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_tipo_midia, dsc_tipo_midia FROM ISRC_tipo_midia_tb"
                                                   " WHERE is_deleted = 0 ORDER BY dsc_tipo_midia COLLATE PTBR")));
}

Linhas TDmDadosFonograma::MostraArranjos()
{
    return lerLinhas(Sql::run(db(), QStringLiteral(" SELECT * FROM ISRC_arranjo_tb WHERE 0=0 AND IS_DELETED = 0"
                                                   "  ORDER BY dsc_arranjo COLLATE PTBR ")));
}

Linhas TDmDadosFonograma::MostraPacotes()
{
    return lerLinhas(Sql::run(db(), QStringLiteral(" SELECT * FROM ISRC_pacote_tb WHERE 0=0 AND IS_DELETED = 0"
                                                   "  ORDER BY dsc_pacote COLLATE PTBR ")));
}

Linhas TDmDadosFonograma::MostraAgregadora()
{
    // There is no situation filter, so inactive aggregators are listed too. The situation is
    // spelled out as ATIVA or INATIVA, and the nationality code is turned into a word, with
    // unknown codes shown as NAO INFORMADO.
    return lerLinhas(Sql::run(
        db(), QStringLiteral("SELECT cod_agregadora, nom_agregadora,"
                             "       CASE WHEN ind_situacao = 'A' THEN 'ATIVA' ELSE 'INATIVA' END AS situacao,"
                             "       sgl_pais,"
                             "       CASE ind_nacionalidade WHEN 'N' THEN 'NACIONAL' WHEN 'E' THEN 'ESTRANGEIRO'"
                             "            WHEN 'A' THEN 'AMBOS' ELSE 'NAO INFORMADO' END AS nacionalidade"
                             "  FROM ISRC_agregadora_tb"
                             " ORDER BY cod_agregadora")));
}

Linhas TDmDadosFonograma::MostraObra(int iIdObra)
{
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT id_obra, cod_obra, titulo_original FROM ISRC_obra_tb"
                                             " WHERE is_deleted = 0 AND id_obra = :id"),
                              chave(iIdObra)));
}

Linhas TDmDadosFonograma::MostraPoutPorrit(const QString& iIdPoutPorrit)
{
    // The code is typed text: a text that is no number finds nothing.
    bool numero = false;
    // The text is trimmed first, so " 12 " finds 12.
    const int id = iIdPoutPorrit.trimmed().toInt(&numero);
    return lerLinhas(Sql::run(db(),
                              QStringLiteral(" SELECT id_poutporrit, nome FROM ISRC_PoutPorrit_tb"
                                             "  WHERE is_deleted = 0 AND id_poutporrit = :id ORDER BY nome "),
                              chave(numero ? id : 0)));
}

// The optional tells an absent work apart from one whose title is empty.
std::optional<QString> TDmDadosFonograma::TituloObra(int idObra)
{
    const Linhas linhas = MostraObra(idObra);
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.at(0).value(QStringLiteral("titulo_original")).toString();
}

std::optional<QString> TDmDadosFonograma::NomePoutPorrit(int idPoutPorrit)
{
    // The id goes through the same text path as a typed code.
    const Linhas linhas = MostraPoutPorrit(QString::number(idPoutPorrit));
    if (linhas.isEmpty())
        return std::nullopt;
    return linhas.at(0).value(QStringLiteral("nome")).toString();
}

QString TDmDadosFonograma::PegaTituloObra(const QString& iId)
{
    // Text that is not a number becomes 0 through toInt.
    return Sql::value(db(),
                      QStringLiteral("SELECT titulo_original FROM ISRC_obra_tb"
                                     " WHERE is_deleted = 0 AND id_obra = :id"),
                      chave(iId.trimmed().toInt()))
        .toString();
}

QString TDmDadosFonograma::PegaTituloPoutPorrit(const QString& iId)
{
    return Sql::value(
               db(), QStringLiteral("SELECT nome FROM ISRC_poutporrit_tb WHERE is_deleted = 0 AND id_poutporrit = :id"),
               chave(iId.trimmed().toInt()))
        .toString();
}

std::optional<TDmDadosFonograma::Classificacao> TDmDadosFonograma::ClassificacaoPorNome(const QString& texto)
{
    // There is no situation filter, so inactive types match too, and among equal texts the lowest
    // id wins. ind_trilha is returned trimmed and upper-cased.
    const auto linha = porTextoSemAcentos(db(),
                                          QStringLiteral("SELECT id_tipo_fonograma, dsc_tipo_fonograma, ind_trilha"
                                                         "  FROM ISRC_tipo_fonograma_tb ORDER BY id_tipo_fonograma"),
                                          texto);
    if (!linha)
        return std::nullopt;
    return Classificacao{linha->value(0).toInt(), linha->value(2).toString().trimmed().toUpper()};
}

std::optional<TDmDadosFonograma::Pais> TDmDadosFonograma::PaisPorNome(const QString& texto)
{
    // The comparison in SQL ignores case and surrounding blanks but not accents. ORDER BY id_pais
    // with LIMIT 1 takes the lowest id among duplicates.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT id_pais, is_convroma FROM ISRC_pais_tb WHERE is_deleted = 0 AND") +
                               porTexto.arg(QStringLiteral("nome")) + QStringLiteral(" ORDER BY id_pais LIMIT 1"),
                           {{QStringLiteral(":texto"), texto}});
    if (!q.next())
        return std::nullopt;
    return Pais{q.value(0).toInt(), Sql::isSet(q.value(1))};
}

std::optional<TDmDadosFonograma::Agregadora> TDmDadosFonograma::AgregadoraPorNome(const QString& texto)
{
    // The aggregator name is compared the same way, with no situation filter, and the nationality
    // is mapped to the same words as in MostraAgregadora.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT cod_agregadora,"
                                          "       CASE ind_nacionalidade WHEN 'N' THEN 'NACIONAL'"
                                          "            WHEN 'E' THEN 'ESTRANGEIRO' WHEN 'A' THEN 'AMBOS'"
                                          "            ELSE 'NAO INFORMADO' END"
                                          "  FROM ISRC_agregadora_tb WHERE") +
                               porTexto.arg(QStringLiteral("nom_agregadora")) +
                               QStringLiteral(" ORDER BY cod_agregadora LIMIT 1"),
                           {{QStringLiteral(":texto"), texto}});
    if (!q.next())
        return std::nullopt;
    return Agregadora{q.value(0).toInt(), q.value(1).toString()};
}

int TDmDadosFonograma::IdGenero(const QString& texto)
{
    const auto linha = porTextoSemAcentos(
        db(), QStringLiteral("SELECT id_genero, nome FROM ISRC_genero_tb WHERE is_deleted = 0 ORDER BY id_genero"),
        texto);
    // 0 stands for not found, the same value valoresColunas writes as NULL.
    return linha ? linha->value(0).toInt() : 0;
}

int TDmDadosFonograma::IdTipoMidia(const QString& texto)
{
    const auto linha = porTextoSemAcentos(db(),
                                          QStringLiteral("SELECT id_tipo_midia, dsc_tipo_midia FROM ISRC_tipo_midia_tb"
                                                         " WHERE is_deleted = 0 ORDER BY id_tipo_midia"),
                                          texto);
    return linha ? linha->value(0).toInt() : 0;
}

TDmDadosFonograma::ResultadoPF TDmDadosFonograma::InserePF(int iId, bool ehEstrangeiro)
{
    const int produtor = RetornaIdProdutor();
    TDmFonogramaTitular titulares(db());
    // Foreign phonograms take the Licenciado category and others take ProdutorFonografico. The
    // category is checked before the producer, so when both are missing the answer is
    // SemCategoria.
    const int categoria =
        titulares.RetornaIdCategoria(ehEstrangeiro ? Categoria::Licenciado : Categoria::ProdutorFonografico);
    if (categoria == 0)
        return ResultadoPF::SemCategoria;
    if (produtor == 0)
        return ResultadoPF::SemProdutor;
    QSqlQuery pessoa = Sql::run(db(),
                                QStringLiteral("SELECT P.cpf_cnpj, P.cod_kemo FROM ISRC_pessoa_tb P, ISRC_titular_tb T"
                                               " WHERE P.id_pessoa = T.id_pessoa AND T.id_titular = :id"),
                                chave(produtor));
    // The producer's person must exist and have either a cpf_cnpj or a cod_kemo that is not blank;
    // one of the two is enough.
    if (!pessoa.next() ||
        (pessoa.value(0).toString().trimmed().isEmpty() && pessoa.value(1).toString().trimmed().isEmpty()))
        return ResultadoPF::DadosIncompletos;
    FonogramaTitular linha;
    linha.idFonograma = iId;
    linha.idTitular = produtor;
    linha.idCategoria = categoria;
    // This is 0 when the producer has no principal pseudonym.
    linha.idPseudonimo = RetornaIdPseudonimo(produtor);
    // The producer enters at a share of 50, marked for automatic calculation.
    linha.pct = 50;
    linha.calcAuto = true;
    titulares.Incluir(linha);
    return ResultadoPF::Incluido;
}

bool TDmDadosFonograma::CopiaTitularConexo(int iId_Fonograma, int iId_Fono_CopiaConexo)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    // The LEFT JOIN keeps holder rows whose category is unknown; their code comes back null, so
    // they are copied without instruments. Each copy gets a fresh id, and IND_CALC_AUTO, the
    // contract dates and dt_alteracao are not carried over.
    QSqlQuery origem = Sql::run(banco,
                                QStringLiteral("SELECT FT.id_fonograma_titular, FT.id_categoria, FT.id_titular,"
                                               "       FT.pct_participacao, FT.id_coletivo, FT.id_pseudonimo,"
                                               "       upper(trim(C.cod_categoria))"
                                               "  FROM ISRC_fonograma_titular_tb FT"
                                               "  LEFT JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                                               " WHERE FT.id_fonograma = :id ORDER BY FT.id_fonograma_titular"),
                                chave(iId_Fono_CopiaConexo));
    const QVariant agora = Sql::dateTime(Clock::now());
    const QString usuario = RetornaUsuario();
    bool algum = false;
    while (origem.next()) {
        algum = true;
        const int nova = NewIdFonogramaTitular();
        // A pseudonym of 0 or NULL is written as a typed NULL instead of 0.
        const QVariant pseudonimo =
            origem.value(5).toInt() > 0 ? origem.value(5) : QVariant(QMetaType::fromType<int>());
        Sql::run(banco,
                 QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma,"
                                " id_categoria, id_titular, pct_participacao, id_coletivo, id_pseudonimo,"
                                " dt_inclusao, is_deleted, usuario)"
                                " VALUES (:id, :fonograma, :categoria, :titular, :pct, :coletivo, :pseudonimo,"
                                " :agora, 0, :usuario)"),
                 {{QStringLiteral(":id"), nova},
                  {QStringLiteral(":fonograma"), iId_Fonograma},
                  {QStringLiteral(":categoria"), origem.value(1)},
                  {QStringLiteral(":titular"), origem.value(2)},
                  {QStringLiteral(":pct"), origem.value(3)},
                  {QStringLiteral(":coletivo"), origem.value(4)},
                  {QStringLiteral(":pseudonimo"), pseudonimo},
                  {QStringLiteral(":agora"), agora},
                  {QStringLiteral(":usuario"), usuario}});
        // Only MusicoAcompanhante rows bring their instruments along. Each instrument gets a new
        // id and points at the new holder row, and its id_categoria is not copied.
        if (origem.value(6).toString() != Categoria::MusicoAcompanhante)
            continue;
        QSqlQuery instrumentos = Sql::run(banco,
                                          QStringLiteral("SELECT id_instrumento FROM ISRC_fono_titular_instru_tb"
                                                         " WHERE id_fonograma_titular = :id"
                                                         " ORDER BY id_fono_titular_instru"),
                                          chave(origem.value(0).toInt()));
        while (instrumentos.next())
            Sql::run(banco,
                     QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru,"
                                    " id_fonograma_titular, id_instrumento, dt_inclusao, is_deleted, usuario)"
                                    " VALUES (:id, :linha, :instrumento, :agora, 0, :usuario)"),
                     {{QStringLiteral(":id"), NewIdFonoTitularInstru()},
                      {QStringLiteral(":linha"), nova},
                      {QStringLiteral(":instrumento"), instrumentos.value(0)},
                      {QStringLiteral(":agora"), agora},
                      {QStringLiteral(":usuario"), usuario}});
    }
    // With no source rows nothing has been written, and the method returns before the commit and
    // without copying collectives.
    if (!algum)
        return false;
    QSqlQuery coletivos = Sql::run(banco,
                                   QStringLiteral(" SELECT ID_COLETIVO FROM FONOGRAMA_COLETIVO WHERE ID_FONOGRAMA = :id"
                                                  " ORDER BY ID_FONOGRAMA_COLETIVO"),
                                   chave(iId_Fono_CopiaConexo));
    // Collectives are copied only when the source had at least one holder row, each under an id
    // from the id_fonograma_coletivo counter.
    while (coletivos.next())
        Sql::run(banco,
                 QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA, ID_COLETIVO)"
                                " VALUES (:id, :fonograma, :coletivo)"),
                 {{QStringLiteral(":id"), proximoId(QStringLiteral("id_fonograma_coletivo"))},
                  {QStringLiteral(":fonograma"), iId_Fonograma},
                  {QStringLiteral(":coletivo"), coletivos.value(0)}});
    transacao.commitOrThrow();
    return true;
}

bool TDmDadosFonograma::IncluiMusicoPadrao(int iId_Fonograma)
{
    const int musico = TDmDadosPessoa(db(), fCodKemoMusico).RetornaMusicoPadrao(fCodKemoMusico);
    // 0 means no default musician was found, and then no row is inserted.
    if (musico == 0)
        return false;
    TDmFonogramaTitular(db()).IncluiMusicoPadrao(iId_Fonograma, musico);
    return true;
}

int TDmDadosFonograma::RetornaTotalTitularCategoria(int iId, int iIdCategoria)
{
    // The LEFT JOIN yields one row per instrument row, so a holder with three instruments counts 3
    // and one with none counts 1.
    return Sql::value(db(),
                      QStringLiteral("SELECT count(FT.id_fonograma_titular) AS total"
                                     "  FROM ISRC_fonograma_titular_tb FT LEFT JOIN ISRC_fono_titular_instru_tb FTI"
                                     "    ON FT.id_fonograma_titular = FTI.id_fonograma_titular"
                                     " WHERE FT.id_fonograma = :id AND FT.id_categoria = :categoria"),
                      {{QStringLiteral(":id"), iId}, {QStringLiteral(":categoria"), iIdCategoria}})
        .toInt();
}

bool TDmDadosFonograma::possuiDadosIAG(int iId_Fonograma)
{
    // An element link counts only when the element itself is present in ISRC_elemento_tb.
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_fonograma_elemento_tb f, ISRC_elemento_tb e"
                                      " WHERE f.id_elemento = e.id_elemento AND f.id_fonograma = :id"),
                       chave(iId_Fonograma));
}

int TDmDadosFonograma::RetornaIdProdutor()
{
    // The ORDER BY decides which holder comes first when several parameters or holders match.
    // InserePF reads 0 as having no producer.
    return Sql::value(db(), QStringLiteral("SELECT T.id_titular FROM ISRC_parametro_tb P, ISRC_titular_tb T"
                                           " WHERE P.is_deleted = 0 AND P.id_produtor_fonografico = T.id_pessoa"
                                           " ORDER BY P.id_parametro, T.id_titular"))
        .toInt();
}

int TDmDadosFonograma::RetornaIdPseudonimo(int iIdTitular)
{
    // The principal pseudonym with the lowest id is taken.
    return Sql::value(db(),
                      QStringLiteral("SELECT TP.id_pseudonimo FROM ISRC_titular_pseudonimo_tb TP"
                                     " WHERE TP.is_principal = 1 AND TP.id_titular = :id ORDER BY TP.id_pseudonimo"),
                      chave(iIdTitular))
        .toInt();
}

int TDmDadosFonograma::NewId()
{
    return proximoId(QStringLiteral("id_fonograma"));
}

int TDmDadosFonograma::NewIdTmp()
{
    // A temporary id is the negated counter value, so a counter result of 17 gives -17.
    // Temporaries are then told apart from real phonograms by their sign, which
    // DescartaTemporarios relies on.
    return -proximoId(QStringLiteral("id_fonograma_tmp"));
}

int TDmDadosFonograma::NewIdFonogramaTitular()
{
    return proximoId(QStringLiteral("id_fonograma_titular"));
}

int TDmDadosFonograma::NewIdFonoTitularInstru()
{
    return proximoId(QStringLiteral("id_fono_titular_instru"));
}

int TDmDadosFonograma::IncluiTemporario()
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    const int id = NewIdTmp();
    // Only the id is set and dt_inclusao stays empty, so Le reports such a row as existing but not
    // incluido.
    Sql::run(banco, QStringLiteral("INSERT INTO ISRC_fonograma_tb (id_fonograma) VALUES (:id)"), chave(id));
    transacao.commitOrThrow();
    return id;
}

int TDmDadosFonograma::PromoveFonograma(int idTmp)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    const int id = NewId();
    const QVariantMap ids{{QStringLiteral(":id"), id}, {QStringLiteral(":tmp"), idTmp}};
    // The new row first, so the moved rows point at a phonogram at every step.
    Sql::run(banco, QStringLiteral("INSERT INTO ISRC_fonograma_tb (id_fonograma) VALUES (:id)"), chave(id));
    // Instrument rows need no update: they reference the holder row's id, which does not change.
    Sql::run(banco, QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET id_fonograma = :id WHERE id_fonograma = :tmp"),
             ids);
    Sql::run(banco, QStringLiteral("UPDATE FONOGRAMA_COLETIVO SET ID_FONOGRAMA = :id WHERE ID_FONOGRAMA = :tmp"), ids);
    Sql::run(banco,
             QStringLiteral("UPDATE ISRC_fonograma_elemento_tb SET id_fonograma = :id WHERE id_fonograma = :tmp"), ids);
    // The temporary row is deleted last, once no other row points at it.
    Sql::runOnRow(banco, QStringLiteral("DELETE FROM ISRC_fonograma_tb WHERE id_fonograma = :tmp"),
                  {{QStringLiteral(":tmp"), idTmp}});
    transacao.commitOrThrow();
    return id;
}

void TDmDadosFonograma::DescartaFonograma(int idTmp)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    // TitInstru is cleared before Titular and the phonogram row last, following the filter rule in
    // definicao.
    for (Tabela tabela : {Tabela::TitInstru, Tabela::Titular, Tabela::Coletivo, Tabela::Elemento, Tabela::Fonograma})
        LimpaLinhas(tabela, idTmp);
    transacao.commitOrThrow();
}

bool TDmDadosFonograma::DescartaSeExcluido(int iId)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    // A phonogram that is still present is left alone, and the method returns before touching any
    // row.
    if (Existe(iId))
        return false;
    // Only child rows are cleared, because the phonogram row itself is already gone.
    for (Tabela tabela : {Tabela::TitInstru, Tabela::Titular, Tabela::Coletivo, Tabela::Elemento})
        LimpaLinhas(tabela, iId);
    transacao.commitOrThrow();
    return true;
}

int TDmDadosFonograma::DescartaTemporarios()
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    QList<int> ids;
    {
        // The union also covers the child tables, so rows left behind by a temporary whose own row
        // is gone are still found. UNION returns each id once, so the result counts distinct
        // temporaries.
        QSqlQuery q = Sql::run(banco, QStringLiteral("SELECT id_fonograma FROM ISRC_fonograma_tb WHERE id_fonograma < 0"
                                                     " UNION SELECT id_fonograma FROM ISRC_fonograma_titular_tb"
                                                     " WHERE id_fonograma < 0"
                                                     " UNION SELECT ID_FONOGRAMA FROM FONOGRAMA_COLETIVO"
                                                     " WHERE ID_FONOGRAMA < 0"
                                                     " UNION SELECT id_fonograma FROM ISRC_fonograma_elemento_tb"
                                                     " WHERE id_fonograma < 0"));
        while (q.next())
            ids.append(q.value(0).toInt());
    }
    // The id query was closed at the end of its scope before these deletes run.
    for (int id : std::as_const(ids))
        DescartaFonograma(id);
    transacao.commitOrThrow();
    return static_cast<int>(ids.size());
}

bool TDmDadosFonograma::Excluir(int iId)
{
    QSqlDatabase banco = db();
    Transaction transacao(banco);
    // Element rows go first, then instruments before their holder rows, then collectives, and the
    // phonogram row last.
    for (Tabela tabela : {Tabela::Elemento, Tabela::TitInstru, Tabela::Titular, Tabela::Coletivo})
        LimpaLinhas(tabela, iId);
    Sql::runOnRow(banco, QStringLiteral("DELETE FROM ISRC_fonograma_tb WHERE id_fonograma = :id"), chave(iId));
    transacao.commitOrThrow();
    // The method returns true on every path that reaches it.
    return true;
}

void TDmDadosFonograma::GravaNovo(int iId, const DadosFonograma& dados, const QString& codIsrc)
{
    QVariantMap valores = valoresColunas(iId, dados);
    valores.insert(QStringLiteral(":isrc"), codIsrc);
    // dt_inclusao and Cod_ISRC are set only here; insert and edit share the rest of the
    // assignments through atribuiColunas.
    Sql::runOnRow(db(),
             QStringLiteral("UPDATE ISRC_fonograma_tb SET") + atribuiColunas +
                 QStringLiteral(" dt_inclusao = :agora, Cod_ISRC = :isrc WHERE id_fonograma = :id"),
             valores);
}

void TDmDadosFonograma::GravaAlteracao(int iId, const DadosFonograma& dados)
{
    // Only dt_alteracao is stamped; dt_inclusao and Cod_ISRC keep their values.
    Sql::runOnRow(db(),
             QStringLiteral("UPDATE ISRC_fonograma_tb SET") + atribuiColunas +
                 QStringLiteral(" dt_alteracao = :agora WHERE id_fonograma = :id"),
             valoresColunas(iId, dados));
}

const QStringList& TDmDadosFonograma::colunas(Tabela tabela)
{
    return definicao(tabela).colunas;
}

QList<QVariantList> TDmDadosFonograma::LeLinhas(Tabela tabela, int idFonograma)
{
    const DefinicaoTabela& d = definicao(tabela);
    // The columns are listed explicitly in definition order, so the values can be read by
    // position.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT ") + d.colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                               d.nome + QStringLiteral(" WHERE ") + d.filtro + QStringLiteral(" ORDER BY ") + d.ordem,
                           chave(idFonograma));
    QList<QVariantList> linhas;
    while (q.next()) {
        QVariantList valores;
        valores.reserve(d.colunas.size());
        // Each row holds its values in colunas order, the shape that InsereLinha checks.
        for (qsizetype i = 0; i < d.colunas.size(); ++i)
            valores.append(q.value(static_cast<int>(i)));
        linhas.append(valores);
    }
    return linhas;
}

void TDmDadosFonograma::LimpaLinhas(Tabela tabela, int idFonograma)
{
    const DefinicaoTabela& d = definicao(tabela);
    // For TitInstru the filter reads the holder table, so this must run before that phonogram's
    // holder rows are deleted.
    Sql::run(db(), QStringLiteral("DELETE FROM ") + d.nome + QStringLiteral(" WHERE ") + d.filtro, chave(idFonograma));
}

void TDmDadosFonograma::InsereLinha(Tabela tabela, const QVariantList& valores)
{
    const DefinicaoTabela& d = definicao(tabela);
    // A row whose length differs from the definition is refused before any SQL runs.
    if (valores.size() != d.colunas.size())
        throw std::logic_error("snapshot row of another shape");
    QStringList marcas;
    QVariantMap binds;
    for (qsizetype i = 0; i < d.colunas.size(); ++i) {
        // There is one numbered placeholder per column, bound in order; the three collective
        // columns give ":c0, :c1, :c2".
        const QString marca = QStringLiteral(":c%1").arg(i);
        marcas << marca;
        binds.insert(marca, valores.at(i));
    }
    Sql::run(db(),
             QStringLiteral("INSERT INTO ") + d.nome + QStringLiteral(" (") + d.colunas.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
             binds);
}

bool TDmDadosFonograma::ExisteColetivo(int idColetivo)
{
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_coletivo_tb WHERE id_coletivo = :id"),
                       chave(idColetivo));
}

QString TDmDadosFonograma::NomeColetivo(int idColetivo)
{
    return Sql::value(db(), QStringLiteral("SELECT nome FROM ISRC_coletivo_tb WHERE id_coletivo = :id"),
                      chave(idColetivo))
        .toString();
}

ValidacaoCategorias TDmDadosFonograma::ValidarCategorias(int iId_Fonograma)
{
    return TDmFonogramaTitular(db()).ValidarCategorias(iId_Fonograma);
}

std::optional<TDmDadosFonograma::Arranjo> TDmDadosFonograma::ArranjoPorCodigo(int codArranjo)
{
    // Only arrangements that are not deleted are found, and ind_complemento is returned trimmed
    // and upper-cased.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT cod_arranjo, ind_complemento FROM ISRC_arranjo_tb"
                                          " WHERE is_deleted = 0 AND cod_arranjo = :cod"),
                           {{QStringLiteral(":cod"), codArranjo}});
    if (!q.next())
        return std::nullopt;
    return Arranjo{q.value(0).toInt(), q.value(1).toString().trimmed().toUpper()};
}
