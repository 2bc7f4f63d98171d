#include "export/LayoutExportacao.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

using P = Preenchimento;

// apara trims the value before it is written; the position stays 0 until monta assigns it.
Campo valor(const QString& nome, int largura, P preenchimento, bool apara = false)
{
    return Campo{nome, largura, preenchimento, {}, apara, 0};
}
Campo constante(const QString& nome, const QString& texto)
{
    // A constant's width is the length of its own text, so it always fills its field exactly.
    return Campo{nome, static_cast<int>(texto.size()), P::Constante, texto, false, 0};
}
Campo zeros(int n)
{
    // Filler fields share the names "zeros" or "espacos". As constants they are not indexed, so
    // they cannot be set by name.
    return constante(QStringLiteral("zeros"), QString(n, u'0'));
}
Campo espacos(int n)
{
    return constante(QStringLiteral("espacos"), QString(n, u' '));
}
// Zero-filled fields are always trimmed, so stray blanks never count as digits.
Campo z(const QString& nome, int largura)
{
    return valor(nome, largura, P::ZerosEsquerda, true);
}
Campo e(const QString& nome, int largura, bool apara)
{
    return valor(nome, largura, P::EspacosDireita, apara);
}
Campo c(const QString& nome, int largura)
{
    return valor(nome, largura, P::ComoEsta);
}
Campo d(const QString& nome)
{
    return valor(nome, 8, P::Data);
}

// Every detail record begins with the registrant, level "1", the section and the detail type; with
// a three-character section, the type sits at position 8.
QList<Campo> prefixo(const QString& secao, const QString& tipo)
{
    return {c(QStringLiteral("registrante"), 3), constante(QStringLiteral("nivel"), QStringLiteral("1")),
            constante(QStringLiteral("secao"), secao), constante(QStringLiteral("tipo"), tipo)};
}

LayoutRegistro monta(TipoRegistro tipo, const QString& secao, const QString& detalhe, const QString& descricao,
                     QList<Campo> campos)
{
    // The detail type is the first character of detalhe. The file and group layouts pass an empty
    // detalhe, so they get a null QChar and no prefix.
    LayoutRegistro layout{tipo, secao, detalhe.isEmpty() ? QChar() : detalhe.at(0), descricao, {}, 0, {}, {}};
    if (!detalhe.isEmpty())
        campos = prefixo(secao, detalhe) + campos;
    // Positions follow from the widths. The file header's fields, of widths 3, 13, 8, 10 and 2,
    // start at 1, 4, 17, 25 and 35, which makes the record 36 characters long.
    int posicao = 1;
    for (Campo& campo : campos) {
        campo.posicao = posicao;
        posicao += campo.largura;
    }
    layout.campos = std::move(campos);
    layout.tamanho = posicao - 1;
    for (int i = 0; i < layout.campos.size(); ++i) {
        // Constants are left out of the index, and among repeated names only the first field is
        // indexed.
        if (layout.campos.at(i).preenchimento != P::Constante && !layout.indices.contains(layout.campos.at(i).nome))
            layout.indices.insert(layout.campos.at(i).nome, i);
    }
    // The empty record has every field at its blank: constants as written, zero-filled and date
    // fields as '0', and all others as spaces. It therefore has exactly tamanho characters.
    layout.vazio.reserve(layout.tamanho);
    for (const Campo& campo : layout.campos) {
        switch (campo.preenchimento) {
        case P::Constante:
            layout.vazio += campo.constante;
            break;
        case P::ZerosEsquerda:
        case P::ZerosDireita:
        case P::Data:
            layout.vazio += QString(campo.largura, u'0');
            break;
        default:
            layout.vazio += QString(campo.largura, u' ');
        }
    }
    return layout;
}

QList<LayoutRegistro> criaLayouts()
{
    const QString &tit = Secao::Titulares, &obm = Secao::Obras, &pop = Secao::PoutPourris, &col = Secao::Coletivos,
                  &fon = Secao::Fonogramas;
    const auto s = [](const char* texto) { return QString::fromUtf8(texto); };
    QList<LayoutRegistro> l;

    l << monta(
        TipoRegistro::CabecalhoArquivo, {}, {}, s("cabeçalho do arquivo"),
        {c(s("registrante"), 3), c(s("arquivo"), 13), d(s("data_geracao")), e(s("versao"), 10, true), c(s("pais"), 2)});
    // In the group header, level "0" sits at position 4 and the section at positions 5 to 7, the
    // places where the inspection looks for them.
    l << monta(
        TipoRegistro::CabecalhoGrupo, {}, {}, s("cabeçalho de grupo"),
        {c(s("registrante"), 3), constante(s("nivel"), s("0")), c(s("secao"), 3), zeros(1), zeros(5), c(s("pais"), 2)});
    l << monta(TipoRegistro::RodapeGrupo, {}, {}, s("rodapé de grupo"),
               {c(s("registrante"), 3), constante(s("nivel"), s("9")), c(s("secao"), 3), zeros(1), c(s("pais"), 2)});
    l << monta(TipoRegistro::RodapeArquivo, {}, {}, s("rodapé do arquivo"),
               {c(s("registrante"), 3), c(s("arquivo"), 13), z(s("qtd_registros"), 8), z(s("qtd_grupos"), 8),
                c(s("pais"), 2)});

    l << monta(TipoRegistro::Tit1, tit, s("1"), s("titular"),
               {z(s("cod_kemo"), 13),
                z(s("id_titular"), 15),
                e(s("tp_pessoa"), 1, false),
                e(s("nome_razao"), 45, true),
                c(s("nacionalidade"), 1),
                d(s("dt_nascimento")),
                zeros(8),
                e(s("fantasia"), 45, true),
                e(s("profissao"), 45, true),
                espacos(45),
                espacos(45),
                espacos(2),
                e(s("sexo"), 1, false),
                zeros(2),
                espacos(45),
                espacos(2),
                espacos(2),
                espacos(1),
                espacos(2),
                valor(s("cod_cae"), 11, P::ZerosDireita, true),
                e(s("sgl_ifpi_produtor"), 3, false),
                e(s("sgl_radical_produtor"), 2, false)});
    l << monta(TipoRegistro::Tit2, tit, s("2"), s("documentos do titular"),
               {z(s("cod_kemo"), 13),
                z(s("id_titular"), 15),
                z(s("cpf"), 11),
                z(s("cnpj"), 14),
                e(s("orgao_emissor"), 7, true),
                zeros(8),
                valor(s("identidade"), 12, P::ZerosDireita, true),
                espacos(2),
                espacos(3),
                zeros(3),
                espacos(65),
                zeros(5),
                espacos(15),
                zeros(8),
                zeros(5),
                zeros(5),
                espacos(2),
                espacos(2),
                espacos(16),
                espacos(16),
                espacos(16),
                espacos(65),
                e(s("email"), 45, true),
                espacos(45),
                e(s("cod_omb"), 13, true),
                e(s("tp_cpf"), 1, true),
                zeros(10)});
    l << monta(TipoRegistro::Tit4, tit, s("4"), s("pseudônimo de pessoa física"),
               {z(s("cod_kemo"), 13), z(s("id_titular"), 15), constante(s("fixo_I"), s("I ")),
                constante(s("fixo_PP"), s("PP")), zeros(11), e(s("pseudonimo"), 45, true),
                constante(s("fixo_S"), s("S"))});

    l << monta(TipoRegistro::Obm1, obm, s("1"), s("obra"),
               {zeros(13),
                z(s("id_obra"), 15),
                e(s("titulo"), 95, false),
                c(s("nacional"), 1),
                c(s("instrumental"), 1),
                constante(s("fixo_N"), s("N")),
                zeros(8),
                d(s("dt_inclusao")),
                zeros(8),
                e(s("cod_iswc"), 11, true),
                zeros(6),
                c(s("pais"), 2),
                z(s("id_genero"), 10),
                constante(s("fixo_N"), s("N")),
                constante(s("fixo_N"), s("N")),
                constante(s("fixo_N"), s("N")),
                zeros(13),
                espacos(15),
                c(s("idioma"), 2),
                constante(s("fixo_N"), s("N")),
                zeros(3),
                espacos(22),
                espacos(22),
                constante(s("fixo_PI"), s("PI")),
                constante(s("fixo_N"), s("N")),
                e(s("genero"), 30, true),
                c(s("ind_iag"), 1),
                e(s("tip_iag"), 1, false)});
    l << monta(TipoRegistro::Obm2, obm, s("2"), s("titular da obra"),
               {zeros(13), z(s("id_obra"), 15), z(s("cod_kemo"), 13), z(s("id_titular"), 15),
                e(s("nome_razao"), 45, true), c(s("tp_pessoa"), 1), z(s("cpf"), 11), z(s("cnpj"), 14),
                z(s("cod_cae"), 11), constante(s("fixo_TD1"), s("TD1   ")), e(s("papel"), 2, false),
                e(s("cod_categoria"), 2, true), z(s("pct_autoral"), 5), zeros(8), zeros(8),
                constante(s("fixo_A"), s("A")), c(s("nacionalidade"), 1), espacos(22), e(s("pseudonimo"), 45, true)});
    l << monta(TipoRegistro::Obm3, obm, s("3"), s("subtítulo da obra"),
               {zeros(13), z(s("id_obra"), 15), constante(s("fixo_TA"), s("TA")), e(s("subtitulo"), 50, true)});
    l << monta(TipoRegistro::Obm6, obm, s("6"), s("elemento de IA da obra"),
               {zeros(13), z(s("id_obra"), 15), z(s("id_elemento"), 2), e(s("dsc_ferramenta"), 200, false)});
    l << monta(TipoRegistro::Obm7, obm, s("7"), s("arquivo de prompt da obra"),
               {zeros(13), z(s("id_obra"), 15), z(s("id_elemento"), 2), e(s("arquivo_prompt"), 100, false)});

    l << monta(TipoRegistro::Pop1, pop, s("1"), s("pout-pourri"),
               {zeros(9), z(s("id_poutporrit"), 15), e(s("nome"), 90, true), zeros(6), z(s("cod_iwc"), 11)});
    l << monta(TipoRegistro::Pop2, pop, s("2"), s("obra do pout-pourri"),
               {zeros(9), z(s("id_poutporrit"), 15), zeros(13), z(s("id_obra"), 15), constante(s("fixo_001"), s("001")),
                zeros(6)});

    l << monta(TipoRegistro::Col1, col, s("1"), s("coletivo"),
               {zeros(10), z(s("id_coletivo"), 10), e(s("sigla"), 2, true), z(s("id_coletivo_tipo"), 10),
                e(s("nome"), 60, false), e(s("nacional"), 1, false), z(s("cod_cae"), 11), d(s("dt_alteracao")),
                e(s("pseudonimo"), 60, false)});
    l << monta(TipoRegistro::Col2, col, s("2"), s("integrante do coletivo"),
               {zeros(10), z(s("id_coletivo"), 10), z(s("cod_kemo"), 13), z(s("id_titular"), 15),
                e(s("nome_razao"), 45, false), e(s("tp_pessoa"), 1, false), z(s("cpf"), 11), z(s("cnpj"), 14),
                z(s("cod_cae"), 11), e(s("nacional"), 1, false), d(s("dt_entrada")), d(s("dt_saida"))});

    l << monta(TipoRegistro::Fon1, fon, s("1"), s("fonograma"),
               {zeros(9),
                z(s("id_fonograma"), 15),
                zeros(13),
                z(s("id_obra"), 15),
                zeros(9),
                z(s("id_poutporrit"), 15),
                z(s("cod_gra"), 8),
                z(s("cod_isrc"), 12),
                d(s("dt_grav_original")),
                d(s("dt_lancamento")),
                d(s("dt_emissao")),
                constante(s("fixo_N"), s("N")),
                constante(s("duracao_horas"), s("00")),
                z(s("tmp_duracao_min"), 2),
                z(s("tmp_duracao_seg"), 2),
                zeros(12),
                e(s("nacional"), 1, false),
                e(s("pais_origem"), 2, true),
                z(s("id_genero"), 10),
                z(s("id_tipo_fonograma"), 3),
                zeros(6),
                e(s("coletivo"), 60, false),
                constante(s("fixo_INDEFINIDO"), s("INDEFINIDO")),
                c(s("coletivo_nacional"), 1),
                c(s("coletivo_pais"), 2),
                e(s("genero"), 30, true),
                e(s("pais_publicacao"), 2, true),
                z(s("id_tipo_midia"), 6),
                c(s("is_publsimult"), 1),
                z(s("cod_arranjo"), 3),
                e(s("dsc_complemento_arranjo"), 50, false),
                z(s("id_pacote"), 3),
                z(s("cod_agregadora"), 10),
                c(s("ind_iag"), 1),
                e(s("tip_iag"), 1, false)});
    l << monta(TipoRegistro::Fon2, fon, s("2"), s("titular do fonograma"),
               {zeros(9),
                z(s("id_fonograma"), 15),
                z(s("cod_kemo"), 13),
                z(s("id_titular"), 15),
                e(s("nome_razao"), 45, true),
                e(s("tp_pessoa"), 1, false),
                z(s("cpf"), 11),
                z(s("cnpj"), 14),
                z(s("cod_cae"), 11),
                c(s("categoria"), 4),
                constante(s("fixo_N"), s("N")),
                z(s("pct_participacao"), 10),
                e(s("nacionalidade"), 1, false),
                espacos(22),
                e(s("pseudonimo"), 45, true),
                zeros(10),
                z(s("id_coletivo"), 10),
                d(s("dt_inicontrato")),
                d(s("dt_fimcontrato")),
                c(s("ind_calc_auto"), 1)});
    l << monta(TipoRegistro::Fon3, fon, s("3"), s("instrumento de músico acompanhante"),
               {zeros(9), z(s("id_fonograma"), 15), z(s("cod_kemo"), 13), z(s("id_titular"), 15),
                z(s("id_instrumento"), 4), e(s("instrumento"), 45, true)});
    l << monta(TipoRegistro::Fon4, fon, s("4"), s("coletivo do fonograma"),
               {zeros(9), z(s("id_fonograma"), 15), zeros(10), z(s("id_coletivo"), 10)});
    l << monta(TipoRegistro::Fon6, fon, s("6"), s("elemento de IA do fonograma"),
               {zeros(9), z(s("id_fonograma"), 15), z(s("id_elemento"), 2), e(s("dsc_ferramenta"), 200, false)});
    l << monta(TipoRegistro::Fon7, fon, s("7"), s("arquivo de prompt do fonograma"),
               {zeros(9), z(s("id_fonograma"), 15), z(s("id_elemento"), 2), e(s("arquivo_prompt"), 100, false)});
    return l;
}

// Windows-1252 bytes 0x80-0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> faixa80 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The reverse of faixa80, built once on the first call: each non-zero entry maps its code point
// back to its byte.
const QHash<char16_t, char>& mapaFaixa80()
{
    static const QHash<char16_t, char> mapa = [] {
        QHash<char16_t, char> m;
        for (int i = 0; i < 32; ++i) {
            if (faixa80[static_cast<size_t>(i)] != 0)
                m.insert(faixa80[static_cast<size_t>(i)], static_cast<char>(0x80 + i));
        }
        return m;
    }();
    return mapa;
}

// The byte of a code point, or -1 when Windows-1252 lacks it.
int byteWindows1252(char32_t u)
{
    // ASCII and the range 0xA0 to 0xFF equal their byte values. Only other code points up to
    // 0xFFFF are looked up, and anything above 0xFFFF never maps.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    if (u <= 0xFFFF) {
        const auto it = mapaFaixa80().constFind(static_cast<char16_t>(u));
        if (it != mapaFaixa80().cend())
            return static_cast<unsigned char>(*it);
    }
    return -1;
}

// Writes `valor` as `campo` holds it over the campo.largura characters at `destino`.
void escreveCampo(QChar* destino, const Campo& campo, QStringView valor, bool* naoCabe)
{
    // n is the field width. Every case writes exactly n characters, including Constante, whose
    // text has the field's width by construction.
    const qsizetype n = campo.largura;
    const QStringView v = campo.apara ? valor.trimmed() : valor;
    const auto copia = [&](QStringView parte, QChar* onde) { std::copy(parte.begin(), parte.end(), onde); };
    switch (campo.preenchimento) {
    case Preenchimento::Constante:
        copia(campo.constante, destino);
        return;
    case Preenchimento::ZerosEsquerda:
        // A value longer than the field is not cut: the field becomes all zeros and naoCabe is
        // set. With width 8, "42" gives "00000042", and "123456789" gives "00000000".
        if (v.size() > n) {
            if (naoCabe)
                *naoCabe = true;
            std::fill(destino, destino + n, QChar(u'0'));
            return;
        }
        std::fill(destino, destino + (n - v.size()), QChar(u'0'));
        copia(v, destino + (n - v.size()));
        return;
    case Preenchimento::ZerosDireita: {
        // Right zero fill keeps the first n characters and pads zeros after them, so "123" in
        // width 11 becomes "12300000000". A longer value is cut without setting naoCabe.
        const QStringView parte = v.left(n);
        copia(parte, destino);
        std::fill(destino + parte.size(), destino + n, QChar(u'0'));
        return;
    }
    case Preenchimento::ComoEsta:
    case Preenchimento::EspacosDireita:
    case Preenchimento::Data:
        break;
    }
    // Text, as-is and date values keep their first n characters and are padded with spaces; a
    // longer value is cut without notice.
    const QStringView parte = v.left(n);
    copia(parte, destino);
    std::fill(destino + parte.size(), destino + n, QChar(u' '));
}

// Two digits of a date part.
void doisDigitos(QChar* destino, int valor)
{
    // valor must lie between 0 and 99: 7 gives "07" and 42 gives "42".
    destino[0] = QChar(u'0' + valor / 10);
    destino[1] = QChar(u'0' + valor % 10);
}

} // namespace

int LayoutRegistro::indice(const QString& nome) const
{
    // Returns -1 for an unknown name, and for constant fields, which are never indexed.
    return indices.value(nome, -1);
}

const QList<LayoutRegistro>& todosLayouts()
{
    // A function-local static, built once on first use and shared by every caller.
    static const QList<LayoutRegistro> layouts = criaLayouts();
    return layouts;
}

const LayoutRegistro& layoutRegistro(TipoRegistro tipo)
{
    for (const LayoutRegistro& layout : todosLayouts()) {
        if (layout.tipo == tipo)
            return layout;
    }
    // layoutRegistro requires a layout and throws std::logic_error when no layout has that type.
    // layoutDetalhe returns nullptr instead for an unknown section and type pair.
    throw std::logic_error("record layout missing");
}

const LayoutRegistro* layoutDetalhe(const QString& secao, QChar tipo)
{
    for (const LayoutRegistro& layout : todosLayouts()) {
        if (layout.secao == secao && layout.tipoDetalhe == tipo)
            return &layout;
    }
    return nullptr;
}

QString textoArquivo(const QString& texto, QString* perdidos)
{
    // Most values are plain printable ASCII: nothing to normalise or replace.
    const bool simples =
        std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (simples)
        return texto;
    // NFC joins a base letter and a combining accent into one precomposed character, so a letter
    // typed in decomposed form can still find its byte.
    const QString nfc = texto.normalized(QString::NormalizationForm_C);
    QString resultado;
    resultado.reserve(nfc.size());
    for (const char32_t u : nfc.toUcs4()) {
        // Tabs and line breaks are dropped, since a record must stay on one line at its fixed
        // width.
        if (u == U'\t' || u == U'\r' || u == U'\n')
            continue;
        // A character without a byte becomes '?' and is appended to perdidos, which
        // Registro::texto reports as a character problem.
        if (byteWindows1252(u) < 0) {
            resultado += u'?';
            if (perdidos)
                perdidos->append(QString::fromUcs4(&u, 1));
        } else {
            // Every code point kept here has a byte, so it lies below 0x10000 and fits in one
            // QChar.
            resultado += QChar(static_cast<char16_t>(u));
        }
    }
    return resultado;
}

QByteArray paraWindows1252(const QString& texto)
{
    QByteArray bytes;
    acrescentaWindows1252(bytes, texto);
    return bytes;
}

void acrescentaWindows1252(QByteArray& bytes, QStringView texto)
{
    const qsizetype inicio = bytes.size();
    // Each UTF-16 unit becomes exactly one byte, so the buffer grows by the text's length up front
    // and is filled in place; units without a byte become '?'.
    bytes.resize(inicio + texto.size());
    char* destino = bytes.data() + inicio;
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            *destino++ = static_cast<char>(u);
            continue;
        }
        const int b = byteWindows1252(u);
        *destino++ = b < 0 ? '?' : static_cast<char>(b);
    }
}

QString deWindows1252(const QByteArray& bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes 0x80 to 0x9F go through faixa80, with '?' where the table has no character; every
        // other byte becomes the code point of the same value.
        if (b >= 0x80 && b < 0xA0)
            texto += faixa80[b - 0x80] ? QChar(faixa80[b - 0x80]) : QChar(u'?');
        else
            texto += QChar(static_cast<char16_t>(b));
    }
    return texto;
}

QString preencheCampo(const Campo& campo, const QString& valor, bool* naoCabe)
{
    // The string is created unfilled, and escreveCampo then writes all largura characters of it.
    QString texto(campo.largura, Qt::Uninitialized);
    escreveCampo(texto.data(), campo, valor, naoCabe);
    return texto;
}

// A record starts as its layout's empty record, already the right length with constants and blanks
// in place; m_layout points into the static layout list.
Registro::Registro(TipoRegistro tipo) : m_layout(&layoutRegistro(tipo)), m_texto(m_layout->vazio) {}

int Registro::campo(const QString& nome) const
{
    const int i = m_layout->indice(nome);
    if (i < 0)
        throw std::logic_error("no such field in the record layout: " + nome.toStdString());
    return i;
}

Registro& Registro::texto(const QString& nome, const QString& valor)
{
    const int i = campo(nome);
    const Campo& c = m_layout->campos.at(i);
    QString perdidos;
    // The value is first reduced to characters Windows-1252 can hold. Lost characters and an
    // overlong value are recorded as separate problems, and the field is written either way.
    const QString limpo = textoArquivo(valor, &perdidos);
    if (!perdidos.isEmpty())
        m_problemas.append({ProblemaCampo::Tipo::Caractere, c.nome, c.largura, perdidos});
    bool naoCabe = false;
    escreveCampo(m_texto.data() + (c.posicao - 1), c, limpo, &naoCabe);
    if (naoCabe)
        m_problemas.append({ProblemaCampo::Tipo::NaoCabe, c.nome, c.largura, limpo.trimmed()});
    return *this;
}

Registro& Registro::numero(const QString& nome, qint64 valor)
{
    const int i = campo(nome);
    const Campo& c = m_layout->campos.at(i);
    if (valor < 0) {
        // A sign has no place among the zeros.
        m_problemas.append({ProblemaCampo::Tipo::NaoCabe, c.nome, c.largura, QString::number(valor)});
        // The field keeps whatever it held before: its blank, unless an earlier call set it.
        return *this;
    }
    return texto(nome, QString::number(valor));
}

Registro& Registro::data(const QString& nome, const QDate& valor)
{
    const Campo& c = m_layout->campos.at(campo(nome));
    QChar* destino = m_texto.data() + (c.posicao - 1);
    if (!valor.isValid()) {
        // An invalid date is written as the all-zero empty date.
        std::fill(destino, destino + 8, QChar(u'0'));
    } else if (valor.year() >= 1 && valor.year() <= 9999) {
        // The date is written as ddMMyyyy, each part two digits: day 5 of month 3 gives "0503",
        // and the year is split into its hundreds and its last two digits.
        doisDigitos(destino, valor.day());
        doisDigitos(destino + 2, valor.month());
        doisDigitos(destino + 4, valor.year() / 100);
        doisDigitos(destino + 6, valor.year() % 100);
    } else {
        // A year of other than four digits makes the record the wrong length.
        m_comprimentoErrado = true;
    }
    return *this;
}

QString Registro::monta() const
{
    // Throws std::logic_error when a date with an out-of-range year was set, or when the text no
    // longer has the layout's length.
    if (m_comprimentoErrado || m_texto.size() != m_layout->tamanho)
        throw std::logic_error("record built with the wrong length");
    return m_texto;
}
