#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The record layouts of the ".IMP" file sent to the association, and the
// rules that turn values into fixed-width text. The writer builds its records
// from these tables and the inspector reads files back with them, so both
// agree on every position.

enum class Preenchimento {
    ComoEsta,       // written as given, space-filled when shorter
    ZerosEsquerda,  // right-aligned, zero-filled; a value that does not fit is refused
    EspacosDireita, // left-aligned, space-filled; a longer text is cut
    ZerosDireita,   // left-aligned, zero-filled on the right; a longer text is cut
    Data,           // ddMMyyyy, or eight zeros
    Constante,      // fixed text
};

struct Campo
{
    QString nome;
    int largura = 0;
    Preenchimento preenchimento = Preenchimento::ComoEsta;
    QString constante;  // the text of a Constante field
    bool apara = false; // blanks around the value are dropped before filling
    int posicao = 0;    // 1-based, from the widths before it
};

enum class TipoRegistro {
    CabecalhoArquivo,
    CabecalhoGrupo,
    RodapeGrupo,
    RodapeArquivo,
    Tit1,
    Tit2,
    Tit4,
    Obm1,
    Obm2,
    Obm3,
    Obm6,
    Obm7,
    Pop1,
    Pop2,
    Col1,
    Col2,
    Fon1,
    Fon2,
    Fon3,
    Fon4,
    Fon6,
    Fon7,
};

struct LayoutRegistro
{
    TipoRegistro tipo;
    QString secao;     // "TIT" ... "FON"; empty for headers and trailers
    QChar tipoDetalhe; // record type of a detail record
    QString descricao;
    QList<Campo> campos;
    int tamanho = 0;
    // Value fields by name (constants are not looked up).
    QHash<QString, int> indices;
    // The record with every field at its empty fill and the constants in place.
    QString vazio;

    // Index of the field named `nome`; -1 when there is none.
    int indice(const QString& nome) const;
};

const LayoutRegistro& layoutRegistro(TipoRegistro tipo);
// Every layout, headers and trailers first, then the sections in file order.
const QList<LayoutRegistro>& todosLayouts();
// The detail layout of a section and record type; nullptr when there is none.
const LayoutRegistro* layoutDetalhe(const QString& secao, QChar tipo);

// The sections of the file by the code their group records carry.
namespace Secao {
inline const QString Titulares = QStringLiteral("TIT"), Obras = QStringLiteral("OBM"),
                     PoutPourris = QStringLiteral("POP"), Coletivos = QStringLiteral("COL"),
                     Fonogramas = QStringLiteral("FON");
} // namespace Secao

inline const QStringList& secoesExportacao()
{
    static const QStringList secoes = {Secao::Titulares, Secao::Obras, Secao::PoutPourris, Secao::Coletivos,
                                       Secao::Fonogramas};
    return secoes;
}

// Something about one value that the writer must report.
struct ProblemaCampo
{
    enum class Tipo {
        NaoCabe,   // a number or code longer than its zero-filled field
        Caractere, // characters with no single-byte form, written as "?"
    };
    Tipo tipo;
    QString campo;
    int largura = 0;
    QString valor; // the value as given (NaoCabe) or the characters replaced (Caractere)
};

// Text as the file can carry it: NFC, without tabs, carriage returns and line
// feeds, and with every character that Windows-1252 lacks replaced by "?".
// `perdidos` receives the characters replaced.
QString textoArquivo(const QString& texto, QString* perdidos = nullptr);
// One byte per character; call on text from textoArquivo (anything else becomes "?").
QByteArray paraWindows1252(const QString& texto);
// The same bytes, appended to `bytes`.
void acrescentaWindows1252(QByteArray& bytes, QStringView texto);
QString deWindows1252(const QByteArray& bytes);

// One record being built. Fields not given get their empty fill (zeros,
// spaces, "00000000"); constants are always written.
class Registro
{
public:
    explicit Registro(TipoRegistro tipo);

    Registro& texto(const QString& campo, const QString& valor);
    Registro& numero(const QString& campo, qint64 valor);
    Registro& data(const QString& campo, const QDate& valor);

    // The record text, exactly the layout's length.
    QString monta() const;
    const QList<ProblemaCampo>& problemas() const { return m_problemas; }
    const LayoutRegistro& layout() const { return *m_layout; }

private:
    int campo(const QString& nome) const;

    const LayoutRegistro* m_layout;
    // Built in place over the layout's empty record: one allocation per record.
    QString m_texto;
    bool m_comprimentoErrado = false;
    QList<ProblemaCampo> m_problemas;
};

// A value as the field of `campo` holds it; `naoCabe` turns true when a
// zero-filled field cannot hold it.
QString preencheCampo(const Campo& campo, const QString& valor, bool* naoCabe = nullptr);
