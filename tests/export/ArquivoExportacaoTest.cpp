// The export file of a small registry, compared byte for byte with a file
// composed here field by field from the association's position tables.
#include "FixtureDados.h"
#include "FixtureExportacao.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "export/DmExportaFono.h"
#include "export/EscritorExportacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Passing true truncates, so L always gives exactly n characters. Z pads but never cuts: Z("501",
// 13) gives "0000000000501".
QString L(const QString& s, int n) // left, space-filled
{
    return s.leftJustified(n, u' ', true);
}
QString Z(const QString& s, int n) // right, zero-filled
{
    return s.rightJustified(n, u'0');
}
QString Z(qint64 v, int n)
{
    return Z(QString::number(v), n);
}
QString S(int n)
{
    return QString(n, u' ');
}
QString N(int n)
{
    return QString(n, u'0');
}
// fromUtf8 is used because the literals hold accented letters.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// This is the name stem of the first export in an empty folder. The next export in the same folder
// gets ABC0000000002.
const QString base = u("ABC0000000001");

// Every section group in the expected file sits between one of these headers and one of these
// trailers.
QString grupoCab(const char* secao)
{
    return u("ABC0") + u(secao) + u("000000BR");
}
QString grupoRod(const char* secao)
{
    return u("ABC9") + u(secao) + u("0BR");
}

// TIT type 1: kemo, holder, kind, name, nationality, birth, fantasia, profession, sex, CAE, producer codes.
QString tit1(const QString& kemo, int titular, const char* tp, const QString& nome, const char* nac, const char* nasc,
             const QString& fantasia, const QString& profissao, const char* sexo, const QString& cae, const char* ifpi,
             const char* radical)
{
    // The CAE is zero-filled on the right, not the left, so "98765432" becomes "98765432000".
    return u("ABC1TIT1") + Z(kemo, 13) + Z(titular, 15) + u(tp) + L(nome, 45) + u(nac) + u(nasc) + N(8) +
           L(fantasia, 45) + L(profissao, 45) + S(45) + S(45) + S(2) + u(sexo) + u("00") + S(45) + S(2) + S(2) + S(1) +
           S(2) + cae.leftJustified(11, u'0') + L(u(ifpi), 3) + L(u(radical), 2);
}

QString tit2(const QString& kemo, int titular, const QString& cpf, const QString& cnpj, const QString& orgao,
             const QString& identidade, const QString& email, const QString& omb, const char* tpCpf)
{
    // The identity number is also zero-filled on the right: "1234567" becomes "123456700000".
    return u("ABC1TIT2") + Z(kemo, 13) + Z(titular, 15) + Z(cpf, 11) + Z(cnpj, 14) + L(orgao, 7) + N(8) +
           identidade.leftJustified(12, u'0') + S(2) + S(3) + N(3) + S(65) + N(5) + S(15) + N(8) + N(5) + N(5) + S(2) +
           S(2) + S(16) + S(16) + S(16) + S(65) + L(email, 45) + S(45) + L(omb, 13) + u(tpCpf) + N(10);
}

QString obm2(int obra, const QString& kemo, int titular, const QString& nome, const char* tp, const QString& cpf,
             const QString& cnpj, const QString& cae, const char* papel, const char* cat, const char* pct)
{
    // pct arrives already formatted as five characters, for example "06667".
    return u("ABC1OBM2") + N(13) + Z(obra, 15) + Z(kemo, 13) + Z(titular, 15) + L(nome, 45) + u(tp) + Z(cpf, 11) +
           Z(cnpj, 14) + Z(cae, 11) + u("TD1   ") + u(papel) + u(cat) + u(pct) + N(8) + N(8) + u("A") + u("S") + S(22) +
           L({}, 45);
}

QString fon2(int fono, const QString& kemo, int titular, const QString& nome, const char* tp, const QString& cpf,
             const QString& cnpj, const QString& cae, const char* par, const char* pct, const char* nac,
             const QString& pseudonimo, int coletivo, const char* ini, const char* fim, const char* auto_)
{
    // pct arrives already formatted as ten characters, and coletivo is the collective's id,
    // zero-filled to 10 digits.
    return u("ABC1FON2") + N(9) + Z(fono, 15) + Z(kemo, 13) + Z(titular, 15) + L(nome, 45) + u(tp) + Z(cpf, 11) +
           Z(cnpj, 14) + Z(cae, 11) + u(par) + u("N") + u(pct) + u(nac) + S(22) + L(pseudonimo, 45) + N(10) +
           Z(coletivo, 10) + u(ini) + u(fim) + u(auto_);
}

// The lines come in file order: a header with the export date and a version padded to 10, one TIT
// group per holder, the OBM, POP, COL and FON groups, and a trailer. The date 05032024 matches the
// fixed clock.
QStringList esperado()
{
    const QString joao = u("JOÃO PEREIRA");
    QStringList l;
    l << u("ABC") + base + u("05032024") + L(u("2.1.03"), 10) + u("BR");

    // Holders, by holder and pseudonym.
    l << grupoCab("TIT")
      << tit1(u("501"), 1, "J", u("GRAVADORA SOL LTDA"), "S", "00000000", u("SOL DISCOS"), {}, " ", {}, "ABC", "BR")
      << tit2(u("501"), 1, {}, u("12345678000195"), {}, {}, u("contato@sol.com.br"), {}, "2") << grupoRod("TIT");
    const QString tit1Maria =
        tit1(u("1002"), 2, "F", u("MARIA DA SILVA"), "S", "17051980", {}, u("CANTORA"), "F", u("12345678901"), "", "");
    const QString tit2Maria =
        tit2(u("1002"), 2, u("12345678909"), {}, u("SSP"), u("1234567"), u("maria@ex.com"), u("OMB1"), "1");
    l << grupoCab("TIT") << tit1Maria << tit2Maria << grupoRod("TIT");
    // Maria's second group repeats her TIT1 and TIT2 and adds the TIT4 record for her pseudonym.
    l << grupoCab("TIT") << tit1Maria << tit2Maria
      << u("ABC1TIT4") + Z(u("1002"), 13) + Z(2, 15) + u("I PP") + N(11) + L(u("MARIA SOL"), 45) + u("S")
      << grupoRod("TIT");
    l << grupoCab("TIT") << tit1(u("1003"), 3, "F", joao, "S", "00000000", {}, u("MUSICO"), "M", {}, "", "")
      << tit2(u("1003"), 3, u("98765432100"), {}, {}, {}, {}, u("12345"), "1") << grupoRod("TIT");
    // Holder 4 has no kemo code, so Z gives 13 zeros.
    l << grupoCab("TIT") << tit1({}, 4, "J", u("NORTH RECORDS INC"), "N", "00000000", {}, {}, " ", {}, "", "")
      << tit2({}, 4, {}, {}, {}, {}, {}, {}, " ") << grupoRod("TIT");
    l << grupoCab("TIT")
      << tit1(u("1005"), 5, "F", u("ANA COSTA"), "S", "00000000", {}, u("COMPOSITORA ?"), " ", u("98765432"), "", "")
      << tit2(u("1005"), 5, u("11144477735"), {}, {}, {}, {}, {}, " ") << grupoRod("TIT");

    // Works, by id.
    l << grupoCab("OBM")
      << u("ABC1OBM1") + N(13) + Z(10, 15) + L(u("CANCAO DO MAR/AO VIVO"), 95) + u("SNN") + N(8) + u("10012024") +
             N(8) + L(u("T1234567890"), 11) + u("000000") + u("BR") + Z(950, 10) + u("NNN") + N(13) + S(15) + u("PT") +
             u("N") + u("000") + S(22) + S(22) + u("PI") + u("N") + L(u("MPB"), 30) + u("SP")
      << obm2(10, u("1002"), 2, u("MARIA DA SILVA"), "F", u("12345678909"), {}, u("12345678901"), "A ", "A ", "06667")
      << obm2(10, u("1005"), 5, u("ANA COSTA"), "F", u("11144477735"), {}, u("98765432"), "A ", "C ", "03333")
      << obm2(10, u("501"), 1, u("GRAVADORA SOL LTDA"), "J", {}, u("12345678000195"), {}, "E ", "E ", "00000")
      << u("ABC1OBM3") + N(13) + Z(10, 15) + u("TA") + L(u("MAR ABERTO"), 50)
      << u("ABC1OBM6") + N(13) + Z(10, 15) + u("01") + L(u("SUNO"), 200)
      << u("ABC1OBM7") + N(13) + Z(10, 15) + u("01") + L(base + u("_OBM_01_000000000000010.IMP"), 100)
      << u("ABC1OBM6") + N(13) + Z(10, 15) + u("02") + L(u("LOCAL TOOL"), 200) << grupoRod("OBM");
    l << grupoCab("OBM")
      << u("ABC1OBM1") + N(13) + Z(11, 15) + L(u("BLUES DISTANTE"), 95) + u("NSN") + N(8) + N(8) + N(8) + S(11) +
             u("000000") + S(2) + N(10) + u("NNN") + N(13) + S(15) + S(2) + u("N") + u("000") + S(22) + S(22) +
             u("PI") + u("N") + S(30) + u("N ")
      << obm2(11, u("1005"), 5, u("ANA COSTA"), "F", u("11144477735"), {}, u("98765432"), "A ", "C ", "10000")
      << grupoRod("OBM");

    // The medley, its work twice.
    const QString pop2 = u("ABC1POP2") + N(9) + Z(20, 15) + N(13);
    l << grupoCab("POP")
      << u("ABC1POP1") + N(9) + Z(20, 15) + L(u("POUT-POURRI DE VERAO"), 90) + u("000000") + Z(123, 11)
      << pop2 + Z(10, 15) + u("001000000") << pop2 + Z(11, 15) + u("001000000") << pop2 + Z(10, 15) + u("001000000")
      << grupoRod("POP");

    // The collective and its members.
    l << grupoCab("COL")
      << u("ABC1COL1") + N(10) + Z(30, 10) + u("BR") + Z(1, 10) + L(u("BANDA DO PORTO"), 60) + u("S") + Z(555, 11) +
             u("01022024") + L(u("PORTO"), 60)
      << u("ABC1COL2") + N(10) + Z(30, 10) + Z(u("1003"), 13) + Z(3, 15) + L(joao, 45) + u("F") + u("98765432100") +
             N(14) + N(11) + u("S") + u("01012020") + N(8)
      << u("ABC1COL2") + N(10) + Z(30, 10) + Z(u("1005"), 13) + Z(5, 15) + L(u("ANA COSTA"), 45) + u("F") +
             u("11144477735") + N(14) + Z(u("98765432"), 11) + u("S") + N(8) + N(8)
      << grupoRod("COL");

    // Phonograms, by ISRC.
    l << grupoCab("FON")
      << u("ABC1FON1") + N(9) + Z(100, 15) + N(13) + Z(10, 15) + N(9) + N(15) + Z(777, 8) + u("BRABC2400001") +
             u("15012024") + u("01022024") + N(8) + u("N") + u("000345") + N(12) + u("S") + u("BR") + Z(950, 10) +
             Z(1, 3) + N(6) + L(u("BANDA DO PORTO"), 60) + u("INDEFINIDO") + u("S") + u("BR") + L(u("MPB"), 30) +
             u("BR") + Z(2, 6) + u("S") + Z(1, 3) + L(u("ARRANJO NOVO"), 50) + Z(2, 3) + Z(3, 10) + u("ST")
      << u("ABC1FON4") + N(9) + Z(100, 15) + N(10) + Z(30, 10)
      << fon2(100, u("501"), 1, u("GRAVADORA SOL LTDA"), "J", {}, u("12345678000195"), {}, "PFPF", "4170000000", "S",
              {}, 0, "01012024", "00000000", "S")
      << fon2(100, u("1002"), 2, u("MARIA DA SILVA"), "F", u("12345678909"), {}, u("12345678901"), "I I ", "4170000000",
              "S", u("MARIA SOL"), 0, "00000000", "00000000", "N")
      << fon2(100, u("1003"), 3, joao, "F", u("98765432100"), {}, {}, "MAMA", "1660000000", "S", {}, 0, "00000000",
              "00000000", "S")
      << fon2(100, u("1005"), 5, u("ANA COSTA"), "F", u("11144477735"), {}, u("98765432"), "I I ", "1390000001", "S",
              {}, 30, "00000000", "00000000", "S")
      << u("ABC1FON3") + N(9) + Z(100, 15) + Z(u("1003"), 13) + Z(3, 15) + u("0950") + L(u("VIOLAO"), 45)
      << u("ABC1FON3") + N(9) + Z(100, 15) + Z(u("1003"), 13) + Z(3, 15) + u("0951") + L(u("FLAUTA"), 45)
      << u("ABC1FON6") + N(9) + Z(100, 15) + u("04") + L(u("VOCAL AI"), 200)
      << u("ABC1FON7") + N(9) + Z(100, 15) + u("04") + L(base + u("_FON_04_000000000000100.IMP"), 100)
      << grupoRod("FON");
    l << grupoCab("FON")
      << u("ABC1FON1") + N(9) + Z(101, 15) + N(13) + N(15) + N(9) + Z(20, 15) + N(8) + u("BRABC2400002") + N(8) + N(8) +
             N(8) + u("N") + u("000205") + N(12) + u("N") + u("US") + N(10) + N(3) + N(6) + S(60) + u("INDEFINIDO") +
             u("N") + S(2) + S(30) + u("US") + N(6) + u("N") + N(3) + S(50) + N(3) + N(10) + u("N ")
      << fon2(101, {}, 4, u("NORTH RECORDS INC"), "J", {}, {}, {}, "PFPF", "0000000000", "N", {}, 0, "00000000",
              "00000000", "S")
      << fon2(101, u("501"), 1, u("GRAVADORA SOL LTDA"), "J", {}, u("12345678000195"), {}, "PFLI", "5000000000", "S",
              {}, 0, "00000000", "00000000", "S")
      << fon2(101, u("1002"), 2, u("MARIA DA SILVA"), "F", u("12345678909"), {}, u("12345678901"), "I I ", "5000000000",
              "S", {}, 0, "00000000", "00000000", "S")
      << grupoRod("FON");

    // The counts leave out the header, the trailer and the group headers and trailers. The detail
    // records are 13 TIT, 10 OBM, 4 POP, 3 COL and 14 FON, which makes 44, spread over 12 groups.
    l << u("ABC") + base + u("00000044") + u("00000012") + u("BR");
    return l;
}

// Each character becomes one byte. The accented letters used here lie between 0xC0 and 0xFF, where
// Windows-1252 and Latin-1 share their codes.
QByteArray cp1252(const QString& texto)
{
    QByteArray b;
    for (const QChar c : texto) {
        EXPECT_LT(c.unicode(), 0x100) << "the expected file holds only Latin-1 text";
        b.append(static_cast<char>(c.unicode()));
    }
    return b;
}

// Each UTF-16 code unit is written low byte first, with no byte order mark.
QByteArray utf16le(const QString& texto)
{
    QByteArray b;
    for (const QChar c : texto) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b;
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// The file carries the day and the user of the export: both are this test's own.
class ArquivoExportacaoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // The header date and the history timestamp are compared against this moment.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        CurrentUser::setOverride(u("OPERADOR"));
        FixtureExportacao::monta(db());
    }

    // A new writer is built for each call over the shared dm. Summary lines are kept only when a
    // list is passed in.
    ResultadoExportacao exporta(const SelecaoExportacao& selecao, QStringList* resumo = nullptr)
    {
        SaidaResumo saida;
        saida.linha = [resumo](const QString& linha) {
            if (resumo)
                *resumo << linha;
        };
        EscritorExportacao escritor(dm, saida);
        // The export date matches the fixed clock, so the header reads 05032024.
        return escritor.GeraArquivo(pasta.path(), selecao, QDate(2024, 3, 5));
    }

    // dm lives as long as the test, so the history queries see the exports made through it.
    TDmExportaFono dm;
    QTemporaryDir pasta;
};

TEST_F(ArquivoExportacaoTest, EveryRecordKindMatchesTheHandWrittenFileByteForByte)
{
    QStringList resumo;
    const ResultadoExportacao r =
        exporta(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002")), &resumo);
    ASSERT_TRUE(r.gerado) << r.recusa.toStdString();
    EXPECT_EQ(r.arquivo, QDir(pasta.path()).filePath(base + u(".IMP")));

    const QStringList linhas = esperado();
    // The golden file is joined with CRLF and has no break after the trailer.
    QByteArray golden = cp1252(linhas.join(u("\r\n")));
    const QByteArray gerado = le(r.arquivo);
    // Line by line first, so a difference names its record.
    const QList<QByteArray> obtidas = gerado.split('\n');
    ASSERT_EQ(obtidas.size(), linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray linha = obtidas.at(i);
        if (i + 1 < linhas.size()) {
            ASSERT_TRUE(linha.endsWith('\r')) << "line " << i + 1;
            linha.chop(1);
        }
        EXPECT_EQ(linha, cp1252(linhas.at(i))) << "line " << i + 1;
    }
    EXPECT_EQ(gerado, golden);
    EXPECT_FALSE(gerado.endsWith("\r\n"));

    // The prompt texts of work 10 and phonogram 100 go to separate UTF-16LE files, named as the
    // OBM7 and FON7 records give them.
    EXPECT_EQ(le(QDir(pasta.path()).filePath(base + u("_OBM_01_000000000000010.IMP"))),
              utf16le(u("Uma canção sobre o mar")));
    EXPECT_EQ(le(QDir(pasta.path()).filePath(base + u("_FON_04_000000000000100.IMP"))),
              utf16le(u("Voz sintética\r\ncom eco")));
    EXPECT_TRUE(QFileInfo(QDir(pasta.path()).filePath(base + u("_FON_04_000000000000100.IMP"))).permissions() &
                QFile::ReadOther);
    // Nothing else in the folder: no prompt for the blank one, no temporary file left.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // The finished export is left with no write permission for anyone.
    EXPECT_EQ(QFileInfo(r.arquivo).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
    // These are the 44 detail records counted at the trailer.
    EXPECT_EQ(r.linhas, 44);
    EXPECT_EQ(r.grupos, 12);

    // The character without a single-byte form is named in the summary.
    EXPECT_TRUE(resumo.filter(u("★")).size() == 1) << resumo.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(resumo.contains(u("Arquivo de Exportação criado com sucesso!")));
}

TEST_F(ArquivoExportacaoTest, ListSelectionGivesTheSameFileAsTheInterval)
{
    const ResultadoExportacao a = exporta(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002")));
    // The list is given in reverse order and still yields the same bytes, so output does not
    // follow the order of the selection.
    const ResultadoExportacao b = exporta(SelecaoExportacao::porLista({u("BRABC2400002"), u("BRABC2400001")}));
    ASSERT_TRUE(a.gerado && b.gerado);
    QByteArray bytesA = le(a.arquivo);
    QByteArray bytesB = le(b.arquivo);
    // Only the file number differs.
    bytesB.replace("ABC0000000002", "ABC0000000001");
    EXPECT_EQ(bytesA, bytesB);
}

TEST_F(ArquivoExportacaoTest, HistoryRecordsEveryExportedPhonogramOncePerCode)
{
    // A second phonogram under the first one's code, of the medley.
    FixtureExportacao::insere(db(), u("ISRC_fonograma_tb"),
                              {{u("id_fonograma"), 102}, {u("Cod_ISRC"), u("BRABC2400001")}, {u("id_poutporrit"), 20}});
    // The user column keeps 20 characters: "UM_NOME_DE_USUARIO_M".
    CurrentUser::setOverride(u("UM_NOME_DE_USUARIO_MUITO_LONGO"));
    const ResultadoExportacao r = exporta(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002")));
    ASSERT_TRUE(r.gerado);
    EXPECT_TRUE(r.erroHistorico.isEmpty()) << r.erroHistorico.toStdString();
    const Linhas dados = dm.MostraDadosExportacao(r.idExportacao);
    ASSERT_EQ(dados.size(), 2);
    EXPECT_EQ(TDmExportaFono::titulo(dados.at(0)), u("CANCAO DO MAR "));
    EXPECT_EQ(TDmExportaFono::titulo(dados.at(1)), u("POUT-POURRI DE VERAO"));
    const Linhas exportacoes = dm.MostraExportacoes();
    ASSERT_EQ(exportacoes.size(), 1);
    const ExportacaoFeita feita = TDmExportaFono::exportacao(exportacoes.at(0));
    EXPECT_EQ(feita.idExportacao, r.idExportacao);
    EXPECT_EQ(feita.quando, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_EQ(feita.arquivo, r.arquivo);
    EXPECT_EQ(TDmExportaFono::titulo(dm.MostraFonograma(u("BRABC2400002")).at(0)), u("POUT-POURRI DE VERAO"));
    EXPECT_EQ(Sql::value(db(), u("SELECT usuario FROM isrc_controle_exportacao_tb")).toString(),
              u("UM_NOME_DE_USUARIO_M"));
}

TEST_F(ArquivoExportacaoTest, EmptySelectionWritesHeaderAndTrailerOnly)
{
    QStringList resumo;
    const ResultadoExportacao r =
        exporta(SelecaoExportacao::porIntervalo(u("BRZZZ0000000"), u("BRZZZ9999999")), &resumo);
    ASSERT_TRUE(r.gerado);
    // Sixteen zeros in the trailer are the record count and the group count, both 00000000.
    EXPECT_EQ(le(r.arquivo), cp1252(u("ABC") + base + u("05032024") + L(u("2.1.03"), 10) + u("BR\r\n") + u("ABC") +
                                    base + u("0000000000000000BR")));
    EXPECT_TRUE(resumo.contains(u("ATENÇÃO!!! Exportação sem Titulares.")));
    EXPECT_TRUE(resumo.contains(u("ATENÇÃO!! Exportação sem Obras.")));
    EXPECT_TRUE(resumo.contains(u("ATENÇÃO!! Exportação sem Fonogramas.")));
}

TEST_F(ArquivoExportacaoTest, AnExistingExportIsNeverReplaced)
{
    // The folder already holds a file under the first number, so the export must move to the next
    // number and leave this file's bytes alone.
    QFile antigo(QDir(pasta.path()).filePath(base + u(".IMP")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("sent before");
    antigo.close();
    const ResultadoExportacao r = exporta(SelecaoExportacao::porLista({u("BRABC2400001")}));
    ASSERT_TRUE(r.gerado);
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), u("ABC0000000002.IMP"));
    EXPECT_EQ(le(antigo.fileName()), QByteArray("sent before"));
}

// Values that a zero-filled field cannot hold refuse the export, name the
// phonogram or holder and the field, and leave nothing on disk.
TEST_F(ArquivoExportacaoTest, ValuesThatDoNotFitRefuseTheExport)
{
    struct Caso
    {
        const char* sql;
        const char* linha;
    };
    // Each case pushes one value a digit past its field. For example, a percentage of 100 is
    // written as 10000000000, eleven digits for a ten-position field.
    const Caso casos[] = {
        {"UPDATE ISRC_fonograma_titular_tb SET pct_participacao = 100 WHERE id_fonograma_titular = 1",
         "   Fonograma BRABC2400001, titular 1: o valor 10000000000 não cabe no campo pct_participacao (10 posições)."},
        {"UPDATE ISRC_pessoa_tb SET cod_kemo = '12345678901234' WHERE id_pessoa = 2",
         "   Titular 2: o valor 12345678901234 não cabe no campo cod_kemo (13 posições)."},
        {"UPDATE ISRC_fono_titular_instru_tb SET id_instrumento = 10000 WHERE id_fono_titular_instru = 1",
         "   Fonograma BRABC2400001, titular 3: o valor 10000 não cabe no campo id_instrumento (4 posições)."},
        {"UPDATE ISRC_fonograma_elemento_tb SET id_elemento = 100",
         "   Fonograma BRABC2400001: o valor 100 não cabe no campo id_elemento (2 posições)."},
        {"UPDATE ISRC_fonograma_tb SET cod_arranjo = 1000 WHERE id_fonograma = 100",
         "   Fonograma BRABC2400001: o valor 1000 não cabe no campo cod_arranjo (3 posições)."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        // The export runs inside the open transaction and so sees the change. The rollback after
        // it gives the next case the original data.
        db().transaction();
        FixtureExportacao::executa(db(), u(caso.sql));
        QStringList resumo;
        const ResultadoExportacao r =
            exporta(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002")), &resumo);
        db().rollback();
        EXPECT_FALSE(r.gerado);
        EXPECT_FALSE(r.recusa.isEmpty());
        EXPECT_TRUE(resumo.contains(u(caso.linha))) << resumo.join(QStringLiteral("\n")).toStdString();
        // This is checked after every case, so a refused export leaves no partial file behind.
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(ArquivoExportacaoTest, UnusableParametersRefuseBeforeAnyNumberIsDrawn)
{
    for (const char* sql :
         {"UPDATE ISRC_parametro_tb SET sgl_IFPI = 'AB'", "UPDATE ISRC_parametro_tb SET sgl_radical_IFPI = NULL",
          "UPDATE ISRC_parametro_tb SET is_deleted = -1"}) {
        SCOPED_TRACE(sql);
        db().transaction();
        FixtureExportacao::executa(db(), u(sql));
        const ResultadoExportacao r = exporta(SelecaoExportacao::porLista({u("BRABC2400001")}));
        db().rollback();
        EXPECT_FALSE(r.gerado);
        EXPECT_EQ(r.recusa, EscritorExportacao::mensagemParametros());
    }
    // A refusal over parameters must leave no file, not even a prompt file.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ArquivoExportacaoTest, ADatabaseErrorMidwayLeavesNothingOnDisk)
{
    // A later section fails after the prompt file of the work was written.
    FixtureExportacao::executa(db(), u("DROP TABLE FONOGRAMA_COLETIVO"));
    EXPECT_THROW(exporta(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002"))), DatabaseError);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(dm.MostraExportacoes().size(), 0);
}

TEST_F(ArquivoExportacaoTest, TabsAndLineBreaksNeverSplitARecord)
{
    // The tab and the CR LF are removed rather than replaced, so the field holds "ABC" padded to
    // 50.
    FixtureExportacao::executa(
        db(), u("UPDATE ISRC_fonograma_tb SET dsc_complemento_arranjo = 'A\tB\r\nC' WHERE id_fonograma = 100"));
    const ResultadoExportacao r = exporta(SelecaoExportacao::porLista({u("BRABC2400001")}));
    ASSERT_TRUE(r.gerado);
    const QByteArray bytes = le(r.arquivo);
    EXPECT_FALSE(bytes.contains('\t'));
    EXPECT_TRUE(bytes.contains(L(u("ABC"), 50).toLatin1()));
}

} // namespace
