/*
 * Writes the fixed-layout export file and its prompt files from the selections of TDmExportaFono.
 * Gerador checks the parameters, picks an unused file name from the sequence, writes a file header
 * and then five sections in a fixed order (holders, works, medleys, collectives, phonograms), then
 * a file footer with the counts. Each group row opens a group with a cached header mark; its
 * detail rows come from whole-section queries that Fluxo reads in step with the groups, and the
 * group ends with a trailer mark. Records collect in a buffer that is flushed to a temporary file;
 * prompt texts go to separate temporary files. Every file is renamed to its real name only when no
 * value overflowed its field, and EscritorExportacao then records the history.
 */
#include "export/EscritorExportacao.h"

#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"
#include "export/LayoutExportacao.h"
#include "phonograms/Categorias.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A null column reads as a null QString, so a missing value never turns into text.
QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Null reads as 0, and text that does not convert also gives 0 through toLongLong.
qint64 inteiro(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

QString sn(bool valor)
{
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

// A stored date, or an invalid one when empty; the engine's zero date counts as empty where asked.
QDate dataDe(const QVariant& v, bool zeroVazia = false)
{
    const QDate d = Sql::toDate(v);
    if (zeroVazia && d == QDate(1899, 12, 30))
        return {};
    return d;
}

// Any value other than "F", null included, counts as a legal person, so documento then places the
// number in cnpj.
bool pessoaFisica(const QVariant& tpPessoa)
{
    return texto(tpPessoa).trimmed() == u"F";
}

// Categories of a phonogram holder as the association reads them: the code
// of the category's group, then its own.
QString parCategoria(const QString& codigo)
{
    const QString c = codigo.trimmed();
    const auto dois = [](const QString& s) { return PreencheDireita(s, u' ', 2); };
    if (Categoria::ehProdutor(c) && c != Categoria::ProdutorFonografico)
        return Categoria::ProdutorFonografico + c;
    if (Categoria::ehMusico(c) && c != Categoria::MusicoAcompanhante)
        return Categoria::MusicoAcompanhante + c;
    return dois(c) + dois(c);
}

// The name takes the shape base_section_element_owner.IMP, with the element passed through
// ZerosEsquerda to 2 places and the owner to 15; the 7 record stores this same name, which links
// the record to its file.
QString nomePrompt(const QString& base, const QString& secao, qint64 elemento, qint64 dono)
{
    return base + u'_' + secao + u'_' + ZerosEsquerda(elemento, 2) + u'_' + ZerosEsquerda(dono, 15) +
           QStringLiteral(".IMP");
}

// Each UTF-16 code unit is written low byte first, with no byte-order mark, so "A" becomes 0x41
// 0x00 and a surrogate pair is written as two units.
QByteArray utf16le(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size() * 2);
    for (const QChar ch : texto) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

// A file written under a temporary name in the target folder; removed on
// destruction unless published.
class ArquivoTemporario
{
public:
    // The temporary file is created in the destination's own folder, so publica only renames it
    // inside that folder. QTemporaryFile fills in the XXXXXX, and a failure to open throws with
    // the folder's name.
    ArquivoTemporario(const QString& pasta, const QString& destino)
        : m_arquivo(QDir(pasta).filePath(QStringLiteral(".tuvra-XXXXXX.tmp"))), m_destino(destino)
    {
        if (!m_arquivo.open())
            throw ErroArquivoExportacao(QStringLiteral("Não foi possível criar o arquivo em %1: %2")
                                            .arg(QDir::toNativeSeparators(pasta), m_arquivo.errorString()));
    }
    void escreve(const QByteArray& bytes)
    {
        // A short write counts as a failure and throws, naming the final path rather than the
        // temporary one.
        if (m_arquivo.write(bytes) != bytes.size())
            throw ErroArquivoExportacao(QStringLiteral("Erro ao gravar %1: %2")
                                            .arg(QDir::toNativeSeparators(m_destino), m_arquivo.errorString()));
    }
    void fecha()
    {
        // Flushing before close makes a buffered write error throw here instead of being lost when
        // the file is closed.
        if (!m_arquivo.flush())
            throw ErroArquivoExportacao(QStringLiteral("Erro ao gravar %1: %2")
                                            .arg(QDir::toNativeSeparators(m_destino), m_arquivo.errorString()));
        m_arquivo.close();
    }
    // Gives the file its own name; false when a file of that name appeared meanwhile.
    bool publica()
    {
        // An existing destination is never replaced. After the rename the QTemporaryFile refers to
        // the published name, so auto-removal has to be turned off, or the destructor would delete
        // the published file.
        if (QFileInfo::exists(m_destino) || !m_arquivo.rename(m_destino))
            return false;
        m_arquivo.setAutoRemove(false);
        m_publicado = true;
        return true;
    }
    bool publicado() const { return m_publicado; }
    const QString& destino() const { return m_destino; }

private:
    // Auto-removing by default, so an unpublished file is deleted when this object goes away, on
    // refusal or on an exception alike.
    QTemporaryFile m_arquivo;
    QString m_destino;
    bool m_publicado = false;
};

// The columns of a query by name, looked up once per query; rows are then
// read by position, as the names are asked for every record written.
class Colunas
{
public:
    explicit Colunas(const QSqlRecord& registro) : m_registro(registro)
    {
        // The first column of a name wins, as in QSqlRecord.
        for (int i = 0; i < registro.count(); ++i) {
            if (!m_indices.contains(registro.fieldName(i)))
                m_indices.insert(registro.fieldName(i), i);
        }
    }
    int quantas() const { return static_cast<int>(m_registro.count()); }
    // -1 when the query has no such column; names compare without case.
    int indice(const QString& nome) const
    {
        const auto it = m_indices.constFind(nome);
        return it != m_indices.cend() ? *it : static_cast<int>(m_registro.indexOf(nome));
    }

private:
    QSqlRecord m_registro;
    QHash<QString, int> m_indices;
};

// One row of a query, kept after the query has moved on.
class Linha
{
public:
    // Copies every value by position, so the row outlives the query's next(); the Colunas it
    // points to belongs to the Grupos or Fluxo that made it and must outlive the row.
    Linha(const QSqlQuery& query, const Colunas& colunas) : m_colunas(&colunas)
    {
        const int n = colunas.quantas();
        m_valores.reserve(n);
        for (int i = 0; i < n; ++i)
            m_valores.append(query.value(i));
    }
    QVariant value(const QString& nome) const
    {
        const int i = m_colunas->indice(nome);
        // An unknown column gives an invalid QVariant, which texto reads as empty and inteiro as
        // 0.
        return i < 0 ? QVariant() : m_valores.at(i);
    }

private:
    const Colunas* m_colunas;
    QVariantList m_valores;
};

// The group rows of a section, read forward.
class Grupos
{
public:
    // m_query is declared before m_colunas, so the moved query already exists when its record is
    // read for the column names.
    explicit Grupos(QSqlQuery query) : m_query(std::move(query)), m_colunas(m_query.record()) {}
    bool next() { return m_query.next(); }
    Linha linha() const { return Linha(m_query, m_colunas); }

private:
    QSqlQuery m_query;
    Colunas m_colunas;
};

// Detail rows of a whole section, read alongside its groups: both come in
// the same order, so each group takes the rows of its key as they arrive.
class Fluxo
{
public:
    // `crescente`: the groups come by ascending key, so rows of a key no group
    // has are passed over.
    Fluxo(QSqlQuery query, bool crescente)
        : m_query(std::move(query)), m_colunas(m_query.record()), m_crescente(crescente)
    {
        // The first row is read at construction, so m_chave always holds the key of the pending
        // row; each detail query must put the group key in column 0.
        avanca();
    }

    // The rows of group `chave`; a key asked again (one holder under two
    // pseudonyms) gets the same rows.
    const QList<Linha>& linhas(qint64 chave)
    {
        // The returned list stays valid only until a call with another key clears it.
        if (m_temUltima && chave == m_ultima)
            return m_linhas;
        m_linhas.clear();
        m_ultima = chave;
        m_temUltima = true;
        // With ascending groups, for example group keys 3 and 7 and row keys 3, 5 and 7, asking
        // for 7 passes over the rows of 5. Without crescente nothing is skipped: a pending row of
        // another key stays pending and the group asked gets no rows, so the groups and the rows
        // must come in exactly the same order.
        while (m_tem && m_crescente && m_chave < chave)
            avanca();
        // Takes the run of consecutive rows with this key and stops at the first row of the next
        // key, which stays pending for the next group.
        while (m_tem && m_chave == chave) {
            m_linhas.append(Linha(m_query, m_colunas));
            avanca();
        }
        return m_linhas;
    }

private:
    void avanca()
    {
        // Once the query is exhausted m_tem stays false, and every later key gets an empty list.
        m_tem = m_query.next();
        if (m_tem)
            m_chave = m_query.value(0).toLongLong();
    }

    QSqlQuery m_query;
    Colunas m_colunas;
    bool m_crescente;
    bool m_tem = false;
    qint64 m_chave = 0;
    QList<Linha> m_linhas;
    qint64 m_ultima = 0;
    bool m_temUltima = false;
};

// The person's document in the field its kind of person uses.
Registro& documento(Registro& r, const Linha& t)
{
    // The cpf_cnpj number goes to cpf for a natural person and to cnpj otherwise, and the other
    // field gets an empty text.
    const bool fisica = pessoaFisica(t.value(QStringLiteral("tp_pessoa")));
    const QString numero = texto(t.value(QStringLiteral("cpf_cnpj")));
    return r.texto(QStringLiteral("cpf"), fisica ? numero : QString())
        .texto(QStringLiteral("cnpj"), fisica ? QString() : numero);
}

// The holder as the work, collective and phonogram records name it, after the group's key.
Registro& titular(Registro& r, const Linha& t)
{
    // Callers set the group key on the record first; the reference returned lets them go on
    // chaining their own fields.
    r.texto(QStringLiteral("cod_kemo"), texto(t.value(QStringLiteral("cod_kemo"))))
        .numero(QStringLiteral("id_titular"), inteiro(t.value(QStringLiteral("id_titular"))))
        .texto(QStringLiteral("nome_razao"), texto(t.value(QStringLiteral("nome_razao"))))
        .texto(QStringLiteral("tp_pessoa"), texto(t.value(QStringLiteral("tp_pessoa"))));
    return documento(r, t).texto(QStringLiteral("cod_cae"), texto(t.value(QStringLiteral("cod_cae"))));
}

// Writes one export: GeraArquivo makes one per call. It holds the output file, the prompt files,
// the write buffer, the cached group marks and the counters that the file footer reports.
class Gerador
{
public:
    Gerador(TDmExportaFono& dm, SaidaResumo& resumo, const SelecaoExportacao& selecao)
        : m_dm(dm), m_resumo(resumo), m_selecao(selecao)
    {}

    ResultadoExportacao executa(const QString& pasta, const QDate& dataGeracao);

private:
    // `contexto` names the record's owner in summary lines: a text, or a
    // function giving it, called only when there is something to report.
    template <typename Contexto>
    void grava(const Registro& registro, const Contexto& contexto, bool detalhe);
    void relataProblemas(const Registro& registro, const QString& contexto);
    void acrescenta(const Registro& registro);
    void descarrega();
    void cabecalhoGrupo(const QString& secao) { marcaGrupo(TipoRegistro::CabecalhoGrupo, secao); }
    // Groups are counted when their trailer is written, so m_grupos counts only the groups that
    // were closed.
    void rodapeGrupo(const QString& secao)
    {
        marcaGrupo(TipoRegistro::RodapeGrupo, secao);
        ++m_grupos;
    }
    void marcaGrupo(TipoRegistro tipo, const QString& secao);
    Registro detalhe(TipoRegistro tipo) const;
    void aviso(const QString& linha) { m_resumo.linha(linha); }
    template <typename Contexto>
    void elementos(const QList<Linha>& linhas, const QString& secao, qint64 dono, const Contexto& contexto);
    void prompt(const QString& nome, const QString& conteudo);

    void exportaTitulares();
    void exportaObras();
    void exportaPoutPourrit();
    void exportaColetivos();
    void exportaFonogramas();

    // TDmExportaFono and the selection are held by reference and must outlive the generator.
    TDmExportaFono& m_dm;
    SaidaResumo& m_resumo;
    const SelecaoExportacao& m_selecao;
    QString m_pasta;
    QString m_base;
    // Registrant code from the parameters; detalhe and the header, footer and group marks write it
    // into every record.
    QString m_ifpi;
    QString m_radical;
    // Registrant and country codes by producer person; a holder whose person is missing gets two
    // empty codes.
    QHash<int, std::pair<QString, QString>> m_produtores;
    std::unique_ptr<ArquivoTemporario> m_arquivo;
    // Prompt files written and closed but not yet published; executa publishes them before the
    // main file.
    std::vector<std::unique_ptr<ArquivoTemporario>> m_prompts;
    QByteArray m_buffer;
    // The group header and trailer of the section being written: the same
    // bytes for every group of it.
    QString m_secaoMarcas;
    // Index 0 holds the group header, index 1 the group trailer.
    QByteArray m_marcas[2];
    // Counts detail records only: the file header, footer and group marks are left out.
    int m_linhas = 0;
    int m_grupos = 0;
    // Summary lines of values too long for their fields; any entry makes executa refuse the file.
    QStringList m_naoCabem;
};

// A text context is used as it is.
QString descreve(const QString& contexto)
{
    return contexto;
}

// Any other context is called, so a lambda builds its text only when the record has problems to
// report.
template <typename F>
QString descreve(const F& contexto)
{
    return contexto();
}

// A record is still written when it has problems; ehDetalhe decides whether it counts toward the
// footer's record total.
template <typename Contexto>
void Gerador::grava(const Registro& registro, const Contexto& contexto, bool ehDetalhe)
{
    if (!registro.problemas().isEmpty())
        relataProblemas(registro, descreve(contexto));
    acrescenta(registro);
    if (ehDetalhe)
        ++m_linhas;
}

// An overflowing value is reported with its field width and also kept in m_naoCabem, which later
// stops the export. Every other problem is only reported, as a value written as "?".
void Gerador::relataProblemas(const Registro& registro, const QString& contexto)
{
    for (const ProblemaCampo& p : registro.problemas()) {
        const QString linha =
            p.tipo == ProblemaCampo::Tipo::NaoCabe
                ? QStringLiteral("   %1: o valor %2 não cabe no campo %3 (%4 posições).")
                      .arg(contexto, p.valor, p.campo)
                      .arg(p.largura)
                : QStringLiteral("   %1, campo %2: \"%3\" gravado como \"?\".").arg(contexto, p.campo, p.valor);
        if (p.tipo == ProblemaCampo::Tipo::NaoCabe)
            m_naoCabem << linha;
        aviso(linha);
    }
}

// Hands the buffer to the file once it holds enough.
void Gerador::descarrega()
{
    // 1 << 16 is 65536, so the file receives chunks of at least 64 KiB; executa writes whatever is
    // left at the end.
    if (m_buffer.size() >= 1 << 16) {
        m_arquivo->escreve(m_buffer);
        m_buffer.clear();
    }
}

void Gerador::acrescenta(const Registro& registro)
{
    // Every record ends with CRLF except the file footer, so the file does not end with a line
    // break.
    acrescentaWindows1252(m_buffer, registro.monta());
    if (registro.layout().tipo != TipoRegistro::RodapeArquivo)
        m_buffer += "\r\n";
    descarrega();
}

Registro Gerador::detalhe(TipoRegistro tipo) const
{
    // Every detail record starts with the registrant code, and the caller fills in the rest.
    Registro r(tipo);
    r.texto(QStringLiteral("registrante"), m_ifpi);
    return r;
}

void Gerador::marcaGrupo(TipoRegistro tipo, const QString& secao)
{
    // The marks are built once per section and reused for each of its groups: moving from holders
    // to works clears both and builds the work marks afresh.
    QByteArray& bytes = m_marcas[tipo == TipoRegistro::CabecalhoGrupo ? 0 : 1];
    if (secao != m_secaoMarcas) {
        m_secaoMarcas = secao;
        m_marcas[0].clear();
        m_marcas[1].clear();
    }
    if (bytes.isEmpty()) {
        Registro r(tipo);
        r.texto(QStringLiteral("registrante"), m_ifpi)
            .texto(QStringLiteral("secao"), secao)
            .texto(QStringLiteral("pais"), m_radical);
        // A mark with problems goes through grava instead, so it is reported, is not cached and is
        // built again for every group; marks are never counted as detail records.
        if (!r.problemas().isEmpty()) {
            grava(r, secao, false);
            return;
        }
        acrescentaWindows1252(bytes, r.monta());
        bytes += "\r\n";
    }
    m_buffer += bytes;
    descarrega();
}

void Gerador::prompt(const QString& nome, const QString& conteudo)
{
    // Each prompt is written in full and closed at once; it stays under a temporary name until
    // executa publishes it together with the main file.
    auto arquivo = std::make_unique<ArquivoTemporario>(m_pasta, QDir(m_pasta).filePath(nome));
    arquivo->escreve(utf16le(conteudo));
    arquivo->fecha();
    m_prompts.push_back(std::move(arquivo));
}

template <typename Contexto>
void Gerador::elementos(const QList<Linha>& linhas, const QString& secao, qint64 dono, const Contexto& contexto)
{
    // Work elements use the Obm6 and Obm7 records keyed by id_obra, and phonogram elements use
    // Fon6 and Fon7 keyed by id_fonograma.
    const bool obra = secao == Secao::Obras;
    const QString campoDono = obra ? QStringLiteral("id_obra") : QStringLiteral("id_fonograma");
    for (const Linha& q : linhas) {
        const qint64 elemento = inteiro(q.value(QStringLiteral("id_elemento")));
        Registro r6 = detalhe(obra ? TipoRegistro::Obm6 : TipoRegistro::Fon6);
        r6.numero(campoDono, dono)
            .numero(QStringLiteral("id_elemento"), elemento)
            .texto(QStringLiteral("dsc_ferramenta"), texto(q.value(QStringLiteral("dsc_ferramenta"))));
        grava(r6, contexto, true);
        const QString conteudo = texto(q.value(QStringLiteral("dsc_prompt")));
        // An element with a blank prompt gets only its 6 record; a prompt with text also gets a 7
        // record and its own file.
        if (conteudo.trimmed().isEmpty())
            continue;
        const QString nome = nomePrompt(m_base, secao, elemento, dono);
        Registro r7 = detalhe(obra ? TipoRegistro::Obm7 : TipoRegistro::Fon7);
        r7.numero(campoDono, dono)
            .numero(QStringLiteral("id_elemento"), elemento)
            .texto(QStringLiteral("arquivo_prompt"), nome);
        grava(r7, contexto, true);
        prompt(nome, conteudo);
    }
}

void Gerador::exportaTitulares()
{
    m_resumo.linha(QStringLiteral("Exportando Titulares."));
    Grupos q(m_dm.BuscaTIT_Titular(m_selecao));
    bool algum = false;
    // Each holder row makes one group of its own, with no detail query beside it.
    while (q.next()) {
        algum = true;
        const Linha t = q.linha();
        const qint64 idTitular = inteiro(t.value(QStringLiteral("id_titular")));
        const QString pseudonimo = texto(t.value(QStringLiteral("pseudonimo")));
        const auto ctx = [&] { return QStringLiteral("Titular %1").arg(idTitular); };
        cabecalhoGrupo(Secao::Titulares);

        // QHash::value gives an empty pair when the person has no parameter row, so the producer
        // codes are written empty.
        const auto produtor = m_produtores.value(t.value(QStringLiteral("id_pessoa")).toInt());
        Registro r1 = detalhe(TipoRegistro::Tit1);
        r1.texto(QStringLiteral("cod_kemo"), texto(t.value(QStringLiteral("cod_kemo"))))
            .numero(QStringLiteral("id_titular"), idTitular)
            .texto(QStringLiteral("tp_pessoa"), texto(t.value(QStringLiteral("tp_pessoa"))))
            .texto(QStringLiteral("nome_razao"), texto(t.value(QStringLiteral("nome_razao"))))
            .texto(QStringLiteral("nacionalidade"), texto(t.value(QStringLiteral("nacionalidade"))))
            .data(QStringLiteral("dt_nascimento"), dataDe(t.value(QStringLiteral("dt_nascimento"))))
            .texto(QStringLiteral("fantasia"), texto(t.value(QStringLiteral("fantasia"))))
            .texto(QStringLiteral("profissao"), texto(t.value(QStringLiteral("profissao"))))
            .texto(QStringLiteral("sexo"), texto(t.value(QStringLiteral("sexo"))))
            .texto(QStringLiteral("cod_cae"), texto(t.value(QStringLiteral("cod_cae"))))
            .texto(QStringLiteral("sgl_ifpi_produtor"), produtor.first)
            .texto(QStringLiteral("sgl_radical_produtor"), produtor.second);
        grava(r1, ctx, true);

        // The documents come on the holder's own row: one record per holder.
        Registro r2 = detalhe(TipoRegistro::Tit2);
        r2.texto(QStringLiteral("cod_kemo"), texto(t.value(QStringLiteral("cod_kemo"))))
            .numero(QStringLiteral("id_titular"), idTitular);
        documento(r2, t)
            .texto(QStringLiteral("orgao_emissor"), texto(t.value(QStringLiteral("orgao_emissor"))))
            .texto(QStringLiteral("identidade"), texto(t.value(QStringLiteral("identidade"))))
            .texto(QStringLiteral("email"), texto(t.value(QStringLiteral("email"))))
            .texto(QStringLiteral("cod_omb"), texto(t.value(QStringLiteral("cod_omb"))))
            .texto(QStringLiteral("tp_cpf"), texto(t.value(QStringLiteral("tp_cpf"))));
        grava(r2, ctx, true);

        // The pseudonym record is written only for a natural person with a pseudonym that is not
        // blank.
        if (pessoaFisica(t.value(QStringLiteral("tp_pessoa"))) && !pseudonimo.trimmed().isEmpty()) {
            Registro r4 = detalhe(TipoRegistro::Tit4);
            r4.texto(QStringLiteral("cod_kemo"), texto(t.value(QStringLiteral("cod_kemo"))))
                .numero(QStringLiteral("id_titular"), idTitular)
                .texto(QStringLiteral("pseudonimo"), pseudonimo);
            grava(r4, ctx, true);
        }
        rodapeGrupo(Secao::Titulares);
    }
    // A section with no rows still lets the export go on; the summary only carries a warning.
    if (!algum) {
        m_resumo.linha({});
        m_resumo.linha(QStringLiteral("ATENÇÃO!!! Exportação sem Titulares."));
        m_resumo.linha({});
    }
}

void Gerador::exportaObras()
{
    m_resumo.linha(QStringLiteral("Exportando Obras."));
    Grupos q(m_dm.BuscaOBM_Obra(m_selecao));
    Fluxo titularesObras(m_dm.BuscaOBM_TitularesSelecao(m_selecao), true);
    Fluxo elementosObras(m_dm.BuscaOBM_ElementosSelecao(m_selecao), true);
    bool algum = false;
    while (q.next()) {
        algum = true;
        const Linha o = q.linha();
        const qint64 idObra = inteiro(o.value(QStringLiteral("id_obra")));
        const auto ctx = [&] { return QStringLiteral("Obra %1").arg(idObra); };
        // Only an exact "S" marks the work as national, which also sets the country BR and the
        // language PT.
        const bool nacional = texto(o.value(QStringLiteral("nacional"))) == u"S";
        const QString tipIag = texto(o.value(QStringLiteral("tip_iag"))).trimmed();
        // Only "P" or "T" mark IAG; any other value writes N and an empty tip_iag.
        const bool iag = tipIag == u"P" || tipIag == u"T";
        // A version is appended after a slash, so the title "Amor" with the version "Ao vivo"
        // becomes "Amor/Ao vivo".
        QString titulo = RemoveQuebraLinha(texto(o.value(QStringLiteral("titulo_original")))).trimmed();
        const QString versao = RemoveQuebraLinha(texto(o.value(QStringLiteral("versao")))).trimmed();
        if (!versao.isEmpty())
            titulo += u'/' + versao;
        cabecalhoGrupo(Secao::Obras);

        Registro r1 = detalhe(TipoRegistro::Obm1);
        r1.numero(QStringLiteral("id_obra"), idObra)
            .texto(QStringLiteral("titulo"), titulo)
            .texto(QStringLiteral("nacional"), sn(nacional))
            .texto(QStringLiteral("instrumental"), texto(o.value(QStringLiteral("instrumental"))))
            .data(QStringLiteral("dt_inclusao"), dataDe(o.value(QStringLiteral("dt_inclusao"))))
            .texto(QStringLiteral("cod_iswc"), texto(o.value(QStringLiteral("cod_ISWC"))))
            .texto(QStringLiteral("pais"), nacional ? QStringLiteral("BR") : QString())
            .numero(QStringLiteral("id_genero"), inteiro(o.value(QStringLiteral("id_genero"))))
            .texto(QStringLiteral("idioma"), nacional ? QStringLiteral("PT") : QString())
            .texto(QStringLiteral("genero"), texto(o.value(QStringLiteral("genero"))))
            .texto(QStringLiteral("ind_iag"), sn(iag))
            .texto(QStringLiteral("tip_iag"), iag ? tipIag : QString());
        grava(r1, ctx, true);

        for (const Linha& t : titularesObras.linhas(idObra)) {
            const qint64 idTitular = inteiro(t.value(QStringLiteral("id_titular")));
            const QString categoria = texto(t.value(QStringLiteral("cod_categoria"))).trimmed();
            // The share is written as an integer in hundredths: 33.33 becomes 3333 and 12.5
            // becomes 1250; llround rounds halves away from zero.
            const double pct = t.value(QStringLiteral("pct_autoral")).toDouble();
            Registro r2 = detalhe(TipoRegistro::Obm2);
            r2.numero(QStringLiteral("id_obra"), idObra);
            titular(r2, t)
                .texto(QStringLiteral("papel"),
                       categoria == u"E" || categoria == u"SE" ? QStringLiteral("E") : QStringLiteral("A"))
                .texto(QStringLiteral("cod_categoria"), categoria)
                .numero(QStringLiteral("pct_autoral"), std::llround(pct * 100.0))
                .texto(QStringLiteral("nacionalidade"), texto(t.value(QStringLiteral("nacionalidade"))))
                .texto(QStringLiteral("pseudonimo"), texto(t.value(QStringLiteral("pseudonimo"))));
            grava(r2, [&] { return ctx() + QStringLiteral(", titular %1").arg(idTitular); }, true);
        }

        const QString subtitulo = texto(o.value(QStringLiteral("subtitulo")));
        // The test ignores line breaks and blanks, but the record receives the subtitle as it is
        // stored.
        if (!RemoveQuebraLinha(subtitulo).trimmed().isEmpty()) {
            Registro r3 = detalhe(TipoRegistro::Obm3);
            r3.numero(QStringLiteral("id_obra"), idObra).texto(QStringLiteral("subtitulo"), subtitulo);
            grava(r3, ctx, true);
        }

        elementos(elementosObras.linhas(idObra), Secao::Obras, idObra, ctx);
        rodapeGrupo(Secao::Obras);
    }
    if (!algum) {
        m_resumo.linha({});
        m_resumo.linha(QStringLiteral("ATENÇÃO!! Exportação sem Obras."));
        m_resumo.linha({});
    }
}

void Gerador::exportaPoutPourrit()
{
    m_resumo.linha(QStringLiteral("Exportando Pout Pourrit."));
    // Medley rows are read by position: column 0 is the id, 1 the name and 2 the code.
    QSqlQuery q = m_dm.BuscaPOP_Pout(m_selecao);
    Fluxo obrasPout(m_dm.BuscaPOP_ObrasSelecao(m_selecao), true);
    while (q.next()) {
        const qint64 id = inteiro(q.value(0));
        const auto ctx = [&] { return QStringLiteral("Pout-pourri %1").arg(id); };
        cabecalhoGrupo(Secao::PoutPourris);
        Registro r1 = detalhe(TipoRegistro::Pop1);
        r1.numero(QStringLiteral("id_poutporrit"), id)
            .texto(QStringLiteral("nome"), texto(q.value(1)))
            .texto(QStringLiteral("cod_iwc"), texto(q.value(2)));
        grava(r1, ctx, true);
        for (const Linha& o : obrasPout.linhas(id)) {
            Registro r2 = detalhe(TipoRegistro::Pop2);
            r2.numero(QStringLiteral("id_poutporrit"), id)
                .numero(QStringLiteral("id_obra"), inteiro(o.value(QStringLiteral("id_obra"))));
            grava(r2, ctx, true);
        }
        rodapeGrupo(Secao::PoutPourris);
    }
}

void Gerador::exportaColetivos()
{
    m_resumo.linha(QStringLiteral("Exportando Coletivos."));
    Grupos q(m_dm.BuscaCOL_Coletivo(m_selecao));
    Fluxo integrantes(m_dm.BuscaCOL_TitularesSelecao(m_selecao), true);
    while (q.next()) {
        const Linha c = q.linha();
        const qint64 id = inteiro(c.value(QStringLiteral("id_coletivo")));
        const auto ctx = [&] { return QStringLiteral("Coletivo %1").arg(id); };
        cabecalhoGrupo(Secao::Coletivos);
        Registro r1 = detalhe(TipoRegistro::Col1);
        r1.numero(QStringLiteral("id_coletivo"), id)
            .texto(QStringLiteral("sigla"), texto(c.value(QStringLiteral("sigla"))))
            .numero(QStringLiteral("id_coletivo_tipo"), inteiro(c.value(QStringLiteral("id_coletivo_tipo"))))
            .texto(QStringLiteral("nome"), texto(c.value(QStringLiteral("nome"))))
            .texto(QStringLiteral("nacional"), texto(c.value(QStringLiteral("nacional"))))
            .texto(QStringLiteral("cod_cae"), texto(c.value(QStringLiteral("cod_cae"))))
            .data(QStringLiteral("dt_alteracao"), dataDe(c.value(QStringLiteral("dt_alteracao"))))
            .texto(QStringLiteral("pseudonimo"), texto(c.value(QStringLiteral("pseudonimo"))));
        grava(r1, ctx, true);
        for (const Linha& m : integrantes.linhas(id)) {
            const qint64 idTitular = inteiro(m.value(QStringLiteral("id_titular")));
            Registro r2 = detalhe(TipoRegistro::Col2);
            r2.numero(QStringLiteral("id_coletivo"), id);
            // The member's nationality goes to the record's "nacional" field.
            titular(r2, m)
                .texto(QStringLiteral("nacional"), texto(m.value(QStringLiteral("nacionalidade"))))
                .data(QStringLiteral("dt_entrada"), dataDe(m.value(QStringLiteral("dt_entrada"))))
                .data(QStringLiteral("dt_saida"), dataDe(m.value(QStringLiteral("dt_saida"))));
            grava(r2, [&] { return ctx() + QStringLiteral(", titular %1").arg(idTitular); }, true);
        }
        rodapeGrupo(Secao::Coletivos);
    }
}

void Gerador::exportaFonogramas()
{
    m_resumo.linha(QStringLiteral("Exportando Fonogramas."));
    Grupos q(m_dm.BuscaFON_Fonograma(m_selecao));
    // Phonograms come by code, not by id: every detail row has its group.
    Fluxo coletivosFono(m_dm.BuscaFON_ColetivosSelecao(m_selecao), false);
    Fluxo titularesFono(m_dm.BuscaFON_TitularesSelecao(m_selecao), false);
    Fluxo instrumentosFono(m_dm.BuscaFON_InstrumentosSelecao(m_selecao), false);
    Fluxo elementosFono(m_dm.BuscaFON_ElementosSelecao(m_selecao), false);
    bool algum = false;
    while (q.next()) {
        algum = true;
        const Linha f = q.linha();
        const qint64 id = inteiro(f.value(QStringLiteral("id_fonograma")));
        const QString isrc = texto(f.value(QStringLiteral("Cod_ISRC")));
        // The summary names the phonogram by its ISRC, or by its id when the code is empty.
        const auto ctx = [&] { return QStringLiteral("Fonograma %1").arg(isrc.isEmpty() ? QString::number(id) : isrc); };
        const qint64 idObra = inteiro(f.value(QStringLiteral("id_obra")));
        // A phonogram records either a work or a medley: with a positive id_obra the medley id is
        // written as 0, and otherwise the work id is.
        const bool temObra = idObra > 0;
        const bool temColetivo = !f.value(QStringLiteral("coletivo_id")).isNull();
        // A phonogram is taken to have a collective when coletivo_id is not null; only then can it
        // be national, which writes the country BR.
        const bool coletivoNacional = temColetivo && Sql::isSet(f.value(QStringLiteral("coletivo_nacional")));
        const QString tipIag = texto(f.value(QStringLiteral("tip_iag"))).trimmed();
        const bool iag = tipIag == u"P" || tipIag == u"T";
        // A blank country code is written as BR.
        const auto siglaOuBR = [](const QVariant& v) {
            const QString s = texto(v).trimmed();
            return s.isEmpty() ? QStringLiteral("BR") : s;
        };
        cabecalhoGrupo(Secao::Fonogramas);

        Registro r1 = detalhe(TipoRegistro::Fon1);
        r1.numero(QStringLiteral("id_fonograma"), id)
            .numero(QStringLiteral("id_obra"), temObra ? idObra : 0)
            .numero(QStringLiteral("id_poutporrit"), temObra ? 0 : inteiro(f.value(QStringLiteral("id_poutporrit"))))
            .texto(QStringLiteral("cod_gra"), texto(f.value(QStringLiteral("cod_GRA"))))
            .texto(QStringLiteral("cod_isrc"), isrc)
            .data(QStringLiteral("dt_grav_original"), dataDe(f.value(QStringLiteral("dt_grav_original"))))
            .data(QStringLiteral("dt_lancamento"), dataDe(f.value(QStringLiteral("dt_lancamento"))))
            .data(QStringLiteral("dt_emissao"), dataDe(f.value(QStringLiteral("dt_emissao"))))
            .numero(QStringLiteral("tmp_duracao_min"), inteiro(f.value(QStringLiteral("tmp_duracao_min"))))
            .numero(QStringLiteral("tmp_duracao_seg"), inteiro(f.value(QStringLiteral("tmp_duracao_seg"))))
            .texto(QStringLiteral("nacional"), sn(Sql::isSet(f.value(QStringLiteral("is_nacional")))))
            .texto(QStringLiteral("pais_origem"), siglaOuBR(f.value(QStringLiteral("sigla_origem"))))
            .numero(QStringLiteral("id_genero"), inteiro(f.value(QStringLiteral("id_genero"))))
            .numero(QStringLiteral("id_tipo_fonograma"), inteiro(f.value(QStringLiteral("id_tipo_fonograma"))))
            .texto(QStringLiteral("coletivo"), texto(f.value(QStringLiteral("coletivo_nome"))))
            .texto(QStringLiteral("coletivo_nacional"), sn(coletivoNacional))
            .texto(QStringLiteral("coletivo_pais"), coletivoNacional ? QStringLiteral("BR") : QString())
            .texto(QStringLiteral("genero"), texto(f.value(QStringLiteral("genero"))))
            .texto(QStringLiteral("pais_publicacao"), siglaOuBR(f.value(QStringLiteral("sigla_publicacao"))))
            .numero(QStringLiteral("id_tipo_midia"), inteiro(f.value(QStringLiteral("id_tipo_midia"))))
            .texto(QStringLiteral("is_publsimult"), sn(Sql::isSet(f.value(QStringLiteral("is_publsimult")))))
            .numero(QStringLiteral("cod_arranjo"), inteiro(f.value(QStringLiteral("cod_arranjo"))))
            .texto(QStringLiteral("dsc_complemento_arranjo"), texto(f.value(QStringLiteral("dsc_complemento_arranjo"))))
            .numero(QStringLiteral("id_pacote"), inteiro(f.value(QStringLiteral("id_pacote"))))
            .numero(QStringLiteral("cod_agregadora"), inteiro(f.value(QStringLiteral("cod_agregadora"))))
            .texto(QStringLiteral("ind_iag"), sn(iag))
            .texto(QStringLiteral("tip_iag"), iag ? tipIag : QString());
        grava(r1, ctx, true);

        for (const Linha& c : coletivosFono.linhas(id)) {
            Registro r4 = detalhe(TipoRegistro::Fon4);
            r4.numero(QStringLiteral("id_fonograma"), id)
                .numero(QStringLiteral("id_coletivo"), inteiro(c.value(QStringLiteral("ID_COLETIVO"))));
            grava(r4, ctx, true);
        }

        for (const Linha& t : titularesFono.linhas(id)) {
            const qint64 idTitular = inteiro(t.value(QStringLiteral("id_titular")));
            // The share is scaled by 10^8 and rounded: 25.5 becomes 2,550,000,000 and 100 becomes
            // 10,000,000,000, beyond a 32-bit integer.
            const double pct = t.value(QStringLiteral("pct_participacao")).toDouble();
            Registro r2 = detalhe(TipoRegistro::Fon2);
            r2.numero(QStringLiteral("id_fonograma"), id);
            titular(r2, t)
                .texto(QStringLiteral("categoria"), parCategoria(texto(t.value(QStringLiteral("cod_categoria")))))
                .numero(QStringLiteral("pct_participacao"), std::llround(pct * 100000000.0))
                .texto(QStringLiteral("nacionalidade"), texto(t.value(QStringLiteral("nacionalidade"))))
                .texto(QStringLiteral("pseudonimo"), texto(t.value(QStringLiteral("pseudonimo"))))
                .numero(QStringLiteral("id_coletivo"), inteiro(t.value(QStringLiteral("id_coletivo"))))
                .data(QStringLiteral("dt_inicontrato"), dataDe(t.value(QStringLiteral("dt_inicontrato")), true))
                .data(QStringLiteral("dt_fimcontrato"), dataDe(t.value(QStringLiteral("dt_fimcontrato")), true))
                .texto(QStringLiteral("ind_calc_auto"), sn(Sql::isSet(t.value(QStringLiteral("IND_CALC_AUTO")))));
            grava(r2, [&] { return ctx() + QStringLiteral(", titular %1").arg(idTitular); }, true);
        }

        for (const Linha& i : instrumentosFono.linhas(id)) {
            const qint64 idTitular = inteiro(i.value(QStringLiteral("id_titular")));
            Registro r3 = detalhe(TipoRegistro::Fon3);
            r3.numero(QStringLiteral("id_fonograma"), id)
                .texto(QStringLiteral("cod_kemo"), texto(i.value(QStringLiteral("cod_kemo"))))
                .numero(QStringLiteral("id_titular"), idTitular)
                .numero(QStringLiteral("id_instrumento"), inteiro(i.value(QStringLiteral("id_instrumento"))))
                .texto(QStringLiteral("instrumento"), texto(i.value(QStringLiteral("nome"))));
            grava(r3, [&] { return ctx() + QStringLiteral(", titular %1").arg(idTitular); }, true);
        }

        elementos(elementosFono.linhas(id), Secao::Fonogramas, id, ctx);
        rodapeGrupo(Secao::Fonogramas);
    }
    if (!algum) {
        m_resumo.linha({});
        m_resumo.linha(QStringLiteral("ATENÇÃO!! Exportação sem Fonogramas."));
        m_resumo.linha({});
    }
}

// Reports a refusal in recusa and returns without a file; a missing folder, a file that cannot be
// written and database errors throw instead. The main file and the prompt files appear under their
// real names only after every record has been written.
ResultadoExportacao Gerador::executa(const QString& pasta, const QDate& dataGeracao)
{
    ResultadoExportacao resultado;
    m_resumo.limpa();
    m_resumo.linha(QStringLiteral("Processando arquivo. Aguarde!"));
    m_resumo.linha({});

    const std::optional<ParametrosExportacao> parametros = m_dm.RetornaParametros();
    // Missing or unusable parameters refuse the export before any file is created.
    if (!parametros || !EscritorExportacao::parametrosUtilizaveis(*parametros)) {
        resultado.recusa = EscritorExportacao::mensagemParametros();
        m_resumo.linha(resultado.recusa);
        return resultado;
    }
    if (!QFileInfo(pasta).isDir())
        throw ErroArquivoExportacao(QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta)));
    m_pasta = QDir(pasta).absolutePath();
    m_ifpi = parametros->sglIfpi;
    m_radical = parametros->sglRadicalIfpi;
    // The producer codes are loaded once and looked up for each holder.
    m_produtores = m_dm.ProdutoresParametro();

    // After a restore the counter may give a number already sent: never
    // replace an earlier export, take the next number instead.
    QString caminho;
    // The file name is the registrant code followed by SeqArqExportacao() as ZerosEsquerda makes
    // it to 10 places; a name that already has an .IMP in the folder makes the loop ask for the
    // next number.
    for (;;) {
        m_base = m_ifpi + ZerosEsquerda(m_dm.SeqArqExportacao(), 10);
        caminho = IncluiBarra(m_pasta) + m_base + QStringLiteral(".IMP");
        if (!QFileInfo::exists(caminho))
            break;
    }
    m_arquivo = std::make_unique<ArquivoTemporario>(m_pasta, caminho);

    Registro cabecalho(TipoRegistro::CabecalhoArquivo);
    cabecalho.texto(QStringLiteral("registrante"), m_ifpi)
        .texto(QStringLiteral("arquivo"), m_base)
        .data(QStringLiteral("data_geracao"), dataGeracao)
        .texto(QStringLiteral("versao"), parametros->versao)
        .texto(QStringLiteral("pais"), m_radical);
    // The file header is not a detail record, so it is not counted in the footer.
    grava(cabecalho, QStringLiteral("Cabeçalho"), false);

    // The sections always come in this order, each holding only the rows that belong to the
    // selection.
    exportaTitulares();
    exportaObras();
    exportaPoutPourrit();
    exportaColetivos();
    exportaFonogramas();

    m_resumo.linha({});
    m_resumo.linha(QStringLiteral("Finalizando arquivo."));
    Registro rodape(TipoRegistro::RodapeArquivo);
    // The footer carries the totals gathered while writing: detail records, and groups closed by a
    // trailer.
    rodape.texto(QStringLiteral("registrante"), m_ifpi)
        .texto(QStringLiteral("arquivo"), m_base)
        .numero(QStringLiteral("qtd_registros"), m_linhas)
        .numero(QStringLiteral("qtd_grupos"), m_grupos)
        .texto(QStringLiteral("pais"), m_radical);
    grava(rodape, QStringLiteral("Rodapé"), false);

    resultado.linhas = m_linhas;
    resultado.grupos = m_grupos;
    // gerado stays false here, so GeraArquivo records no history for a refused file.
    if (!m_naoCabem.isEmpty()) {
        // The temporary files go with this object: nothing is left on disk.
        resultado.recusa = QStringLiteral("Há valores que não cabem nos campos do arquivo; nenhum arquivo foi "
                                          "gerado. Verifique o Resumo da Exportação!");
        m_resumo.linha({});
        m_resumo.linha(resultado.recusa);
        return resultado;
    }

    // Writes the part of the buffer still below the flush threshold.
    m_arquivo->escreve(m_buffer);
    m_buffer.clear();
    m_arquivo->fecha();
    QString falhou;
    // Prompts are published before the main file, so the .IMP appears only when every file it
    // names is already in place.
    for (auto& p : m_prompts) {
        if (!p->publica()) {
            falhou = p->destino();
            break;
        }
    }
    if (falhou.isEmpty() && !m_arquivo->publica())
        falhou = caminho;
    if (!falhou.isEmpty()) {
        // Prompt files already in place belong to a file that will not exist.
        for (const auto& p : m_prompts) {
            if (p->publicado())
                QFile::remove(p->destino());
        }
        throw ErroArquivoExportacao(
            QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(falhou)));
    }
    // The main file becomes read-only for everyone; the prompt files stay writable by their owner
    // and readable by all.
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Temporary files are private to their owner; the prompt files go out with the export.
    for (const auto& p : m_prompts)
        QFile::setPermissions(p->destino(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    resultado.gerado = true;
    resultado.arquivo = caminho;
    for (const auto& p : m_prompts)
        resultado.arquivosPrompt << p->destino();
    m_resumo.linha({});
    m_resumo.linha(QStringLiteral("Arquivo de Exportação criado com sucesso!"));
    return resultado;
}

} // namespace

// The summary output is moved in and kept here, and each Gerador uses it by reference.
EscritorExportacao::EscritorExportacao(TDmExportaFono& dm, SaidaResumo resumo) : m_dm(dm), m_resumo(std::move(resumo))
{}

bool EscritorExportacao::parametrosUtilizaveis(const ParametrosExportacao& parametros)
{
    // The registrant code must be exactly three ASCII letters or digits and the country exactly
    // two letters, untrimmed: "AB1" and "br" pass, while "AB" or " AB1" fail.
    static const QRegularExpression registrante(QStringLiteral("^[A-Za-z0-9]{3}$"));
    static const QRegularExpression pais(QStringLiteral("^[A-Za-z]{2}$"));
    return registrante.match(parametros.sglIfpi).hasMatch() && pais.match(parametros.sglRadicalIfpi).hasMatch();
}

QString EscritorExportacao::mensagemParametros()
{
    return QStringLiteral("Os Parâmetros do produtor não permitem gerar o arquivo: a sigla IFPI deve ter 3 letras "
                          "ou dígitos e a sigla do país, 2 letras. Verifique os Parâmetros!");
}

ResultadoExportacao EscritorExportacao::GeraArquivo(const QString& pasta, const SelecaoExportacao& selecao,
                                                    const QDate& dataGeracao)
{
    ResultadoExportacao resultado;
    {
        // The generator lives in its own block, so its queries and any leftover temporary files
        // are released before the history is written.
        Gerador gerador(m_dm, m_resumo, selecao);
        resultado = gerador.executa(pasta, dataGeracao);
    }
    if (!resultado.gerado)
        return resultado;
    // History is written only for a generated file; a DatabaseError leaves the file in place and
    // goes back as erroHistorico text, while any other exception propagates.
    try {
        resultado.idExportacao = m_dm.GravaHistoricoExportacao(resultado.arquivo, selecao);
    } catch (const DatabaseError& erro) {
        resultado.erroHistorico = QStringLiteral("Erro ao tentar gravar histórico: ") + erro.text();
    }
    return resultado;
}
