/*
 * GoogleTest cases for the works data modules: TDmDadosObra saving and deleting works,
 * TDmObraTitular checking and saving holder rows, and TDmObra and TdmListaObras searching. Each
 * test seeds rows through the Obras and Cadastro helpers on the FixtureDados database. It then
 * calls a module and checks both the answer and the rows left behind. trava makes a table refuse
 * inserts, so a test can see what a failed save leaves untouched.
 */
#include "Cadastro.h"
#include "FixtureDados.h"
#include "Obras.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "works/DmDadosObra.h"
#include "works/DmListaObras.h"
#include "works/DmObra.h"
#include "works/DmObraTitular.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// A temporary trigger aborts every insert into the named table, so a save through a data module
// throws. The table name is pasted into the SQL with arg.
void trava(const QSqlDatabase& db, const QString& tabela)
{
    Sql::run(db, QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON %1"
                                " BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END")
                     .arg(tabela));
}

class DmObras : public FixtureDados
{
};

} // namespace

// With one existing work holding id 1 and code 101, the new work gets id 2 and code 102. Grava
// writes both back into the struct.
TEST_F(DmObras, NovaObraTiraCodigosNaGravacao)
{
    Obras::obra(db(), QStringLiteral("EXISTENTE"));
    TDmDadosObra dm;
    Obra obra;
    obra.tituloOriginal = QStringLiteral("NOVA");
    obra.codIswc = QStringLiteral("T0345246801");
    obra.tipIag = QStringLiteral("P");
    ASSERT_EQ(dm.Grava(obra), TDmDadosObra::Gravacao::Gravada);
    EXPECT_EQ(obra.idObra, 2);
    EXPECT_EQ(obra.codObra, 102);
    const std::optional<Obra> lida = dm.MostraDados(obra.idObra);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->tituloOriginal, QStringLiteral("NOVA"));
    EXPECT_EQ(lida->tipIag, QStringLiteral("P"));
    EXPECT_TRUE(lida->nacional);
    // A true nacional is stored as -1, not 1.
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT is_nacional FROM ISRC_obra_tb WHERE id_obra = 2")).toInt(), -1);

    // The code is given once: altering keeps it.
    obra.tituloOriginal = QStringLiteral("NOVA ALTERADA");
    ASSERT_EQ(dm.Grava(obra), TDmDadosObra::Gravacao::Gravada);
    EXPECT_EQ(dm.MostraDados(obra.idObra)->codObra, 102);
}

// The insert is refused, so the struct keeps idObra 0 and both counters stay where the existing
// work left them (1 and 101). A failed save spends no number, and only the seeded row remains.
TEST_F(DmObras, GravacaoRecusadaNaoGastaContadores)
{
    Obras::obra(db(), QStringLiteral("EXISTENTE"));
    trava(db(), QStringLiteral("ISRC_obra_tb"));
    TDmDadosObra dm;
    Obra obra;
    obra.tituloOriginal = QStringLiteral("NOVA");
    EXPECT_THROW(dm.Grava(obra), DatabaseError);
    EXPECT_EQ(obra.idObra, 0);
    EXPECT_EQ(Obras::contador(db(), QStringLiteral("id_obra")), 1);
    EXPECT_EQ(Obras::contador(db(), QStringLiteral("cod_obra")), 101);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_obra_tb")), 1);
}

// A work with a generative-AI element cannot be switched to "N". Grava answers ComElementosIAG and
// leaves the stored "P", but switching to "T" is accepted.
TEST_F(DmObras, NaoComElementosDeIagERecusado)
{
    const int id = Obras::obra(db(), QStringLiteral("COM IAG"), {{QStringLiteral("tip_iag"), QStringLiteral("P")}});
    Obras::elemento(db(), id, 1);
    TDmDadosObra dm;
    Obra obra = *dm.MostraDados(id);
    obra.tipIag = QStringLiteral("N");
    EXPECT_EQ(dm.Grava(obra), TDmDadosObra::Gravacao::ComElementosIAG);
    EXPECT_EQ(dm.MostraDados(id)->tipIag, QStringLiteral("P"));
    obra.tipIag = QStringLiteral("T");
    EXPECT_EQ(dm.Grava(obra), TDmDadosObra::Gravacao::Gravada);
}

// Each of the three works gets one holder. The work on a phonogram and the one in a medley are
// reported EmUso and keep their holder rows. The free work is deleted together with its holder row
// and its element, which leaves 2 holder rows.
TEST_F(DmObras, ObraEmUsoNaoEExcluida)
{
    const int autor = Obras::autor(db(), QStringLiteral("AUTOR"));
    const int categoria = Obras::categoria(db(), QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    const int noFonograma = Obras::obra(db(), QStringLiteral("NO FONOGRAMA"));
    const int noMedley = Obras::obra(db(), QStringLiteral("NO MEDLEY"));
    const int livre = Obras::obra(db(), QStringLiteral("LIVRE"));
    for (const int obra : {noFonograma, noMedley, livre})
        Obras::obraTitular(db(), obra, autor, categoria, 100);
    Obras::elemento(db(), livre, 1);
    Obras::fonogramaDaObra(db(), noFonograma);
    Obras::medleyComObra(db(), noMedley);

    TDmDadosObra dm;
    EXPECT_EQ(dm.Excluir(noFonograma), TDmDadosObra::Exclusao::EmUso);
    EXPECT_EQ(dm.Excluir(noMedley), TDmDadosObra::Exclusao::EmUso);
    for (const int obra : {noFonograma, noMedley}) {
        EXPECT_TRUE(dm.MostraDados(obra));
        EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("id_obra = :o"),
                                  {{QStringLiteral(":o"), obra}}),
                  1);
    }
    EXPECT_EQ(dm.Excluir(livre), TDmDadosObra::Exclusao::Excluida);
    EXPECT_FALSE(dm.MostraDados(livre));
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_obra_titular_tb")), 2);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_obra_elemento_tb")), 0);
}

// MostraTitular with pseudonym 0 picks the holder's pseudonym flagged true (CARLINHOS). A given id
// picks that pseudonym (CAL), and another holder's pseudonym gives nothing. A holder with none
// gets idPseudonimo 0. Publishers qualify and performers do not. PegaNomeTitular trims the stored
// name and puts the pseudonym in parentheses, which stay empty for 0.
TEST_F(DmObras, TitularDaObraSoAutorOuEditora)
{
    const int autor = Obras::autor(db(), QStringLiteral("  CARLOS  "));
    const int pseudo = Cadastro::pseudonimo(db(), autor, QStringLiteral("CARLINHOS"), true);
    const int outro = Cadastro::pseudonimo(db(), autor, QStringLiteral("CAL"), false);
    const int editora = Obras::autor(db(), QStringLiteral("EDITORA"),
                                     {{QStringLiteral("is_autor"), 0}, {QStringLiteral("is_editora"), 1}});
    const int interprete = Obras::autor(db(), QStringLiteral("CANTOR"),
                                        {{QStringLiteral("is_autor"), 0}, {QStringLiteral("is_interprete"), 1}});
    const int alheio = Cadastro::pseudonimo(db(), editora, QStringLiteral("ED"), true);

    TDmObraTitular dm;
    const std::optional<TitularObra> principal = dm.MostraTitular(autor, 0);
    ASSERT_TRUE(principal);
    EXPECT_EQ(principal->idPseudonimo, pseudo);
    EXPECT_EQ(principal->pseudonimo, QStringLiteral("CARLINHOS"));
    EXPECT_EQ(dm.MostraTitular(autor, outro)->pseudonimo, QStringLiteral("CAL"));
    EXPECT_FALSE(dm.MostraTitular(autor, alheio));
    const std::optional<TitularObra> semPseudo = dm.MostraTitular(Obras::autor(db(), QStringLiteral("SEM")), 0);
    ASSERT_TRUE(semPseudo);
    EXPECT_EQ(semPseudo->idPseudonimo, 0);
    EXPECT_TRUE(dm.MostraTitular(editora, 0));
    EXPECT_FALSE(dm.MostraTitular(interprete, 0));
    EXPECT_EQ(dm.PegaNomeTitular(autor, outro), QStringLiteral("CARLOS (CAL)"));
    EXPECT_EQ(dm.PegaNomeTitular(autor, 0), QStringLiteral("CARLOS ()"));
}

// ValidaTitular is true when another row of the work already has the same holder and category.
// Adding AUTOR under A again gives true and under C gives false, and altering the row itself does
// not count against it. Aux lists the shares of the other rows: 60 and 40 on insert, and only 40
// when editing the 60 row.
TEST_F(DmObras, RepetidoPorCategoriaESomaDosOutros)
{
    const int obra = Obras::obra(db(), QStringLiteral("OBRA"));
    const int autor = Obras::autor(db(), QStringLiteral("AUTOR"));
    const int a = Obras::categoria(db(), QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    const int c = Obras::categoria(db(), QStringLiteral("C "), QStringLiteral("COMPOSITOR"), 100);
    const int linha = Obras::obraTitular(db(), obra, autor, a, 60);
    Obras::obraTitular(db(), obra, Obras::autor(db(), QStringLiteral("OUTRO")), a, 40);

    TDmObraTitular dm;
    EXPECT_TRUE(dm.ValidaTitular(0, obra, autor, a, Operacao::Inclusao));
    EXPECT_FALSE(dm.ValidaTitular(0, obra, autor, c, Operacao::Inclusao));
    EXPECT_FALSE(dm.ValidaTitular(linha, obra, autor, a, Operacao::Alteracao));
    EXPECT_EQ(dm.Aux(0, obra, Operacao::Inclusao), (QList<double>{60, 40}));
    EXPECT_EQ(dm.Aux(linha, obra, Operacao::Alteracao), (QList<double>{40}));
}

// Saving the row again with a holder that has no pseudonym stores NULL as the pseudonym. The
// category 0 leaves the stored one, and the joined name now shows the new holder.
TEST_F(DmObras, TrocaParaTitularSemPseudonimoLimpaOPseudonimo)
{
    const int obra = Obras::obra(db(), QStringLiteral("OBRA"));
    const int comPseudo = Obras::autor(db(), QStringLiteral("COM"));
    const int pseudo = Cadastro::pseudonimo(db(), comPseudo, QStringLiteral("APELIDO"), true);
    const int semPseudo = Obras::autor(db(), QStringLiteral("SEM"));
    const int a = Obras::categoria(db(), QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    TDmObraTitular dm;
    LinhaObraTitular l;
    l.idObra = obra;
    l.idTitular = comPseudo;
    l.idPseudonimo = pseudo;
    l.idCategoria = a;
    l.pctAutoral = 50;
    l.idObraTitular = dm.Grava(l);
    EXPECT_EQ(dm.MostraDados(obra).at(0).value(QStringLiteral("pseudonimo")).toString(), QStringLiteral("APELIDO"));

    l.idTitular = semPseudo;
    l.idPseudonimo = 0;
    l.idCategoria = 0; // none chosen: the stored category stays
    dm.Grava(l);
    const QSqlRecord r = dm.MostraDados(obra).at(0);
    EXPECT_TRUE(r.value(QStringLiteral("id_pseudonimo")).isNull());
    EXPECT_EQ(r.value(QStringLiteral("id_categoria")).toInt(), a);
    EXPECT_EQ(r.value(QStringLiteral("nome_razao")).toString(), QStringLiteral("SEM"));
}

// The refused holder insert leaves the id_obra_titular counter at 0.
TEST_F(DmObras, TitularRecusadoNaoGastaContador)
{
    const int obra = Obras::obra(db(), QStringLiteral("OBRA"));
    trava(db(), QStringLiteral("ISRC_obra_titular_tb"));
    TDmObraTitular dm;
    LinhaObraTitular l;
    l.idObra = obra;
    l.idTitular = Obras::autor(db(), QStringLiteral("AUTOR"));
    l.idCategoria = Obras::categoria(db(), QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    EXPECT_THROW(dm.Grava(l), DatabaseError);
    EXPECT_EQ(Obras::contador(db(), QStringLiteral("id_obra_titular")), 0);
}

// The deleted work is left out. ÁGUA sorts before BALADA, where plain code-point order would put
// it after ZEBRA. tip_iag comes back as words, and ÁGUA's NULL is shown as NÃO. The list module
// gives the same order.
TEST_F(DmObras, PesquisaEmOrdemPortuguesaSemExcluidas)
{
    Obras::obra(db(), QStringLiteral("ZEBRA"));
    Obras::obra(db(), QStringLiteral("BALADA"), {{QStringLiteral("tip_iag"), QStringLiteral("P")}});
    Obras::obra(db(), QStringLiteral("ÁGUA"), {{QStringLiteral("tip_iag"), QVariant()}});
    Obras::obra(db(), QStringLiteral("APAGADA"), {{QStringLiteral("is_deleted"), -1}});
    Obras::obra(db(), QStringLiteral("TOTALMENTE"), {{QStringLiteral("tip_iag"), QStringLiteral("T")}});
    TDmObra dm;
    const Linhas todas = dm.MostraDados(QString(), TDmObra::Todas);
    EXPECT_EQ(valores(todas, QStringLiteral("titulo_original")),
              (QStringList{QStringLiteral("ÁGUA"), QStringLiteral("BALADA"), QStringLiteral("TOTALMENTE"),
                           QStringLiteral("ZEBRA")}));
    EXPECT_EQ(valores(todas, QStringLiteral("tip_iag")), (QStringList{QStringLiteral("NÃO"), QStringLiteral("PARCIAL"),
                                                                      QStringLiteral("TOTAL"), QStringLiteral("NÃO")}));
    TdmListaObras lista;
    EXPECT_EQ(valores(lista.MostraObra(TdmListaObras::Todas, QString()), QStringLiteral("titulo_original")),
              valores(todas, QStringLiteral("titulo_original")));
}

// Filters are bound as values. The quote in D'ÁGUA matches, lower case finds the upper-case title,
// and the injection text matches nothing. Code and holder filters that are not all digits give no
// rows. A work's code here is its id + 100, so agua + 100 finds D'ÁGUA.
TEST_F(DmObras, FiltrosSempreComoValores)
{
    const int agua = Obras::obra(db(), QStringLiteral("D'ÁGUA"));
    Obras::obra(db(), QStringLiteral("100% AMOR"));
    Obras::obra(db(), QStringLiteral("OUTRA"));
    TDmObra dm;
    TdmListaObras lista;
    EXPECT_EQ(valores(dm.MostraDados(QStringLiteral("D'ÁGUA"), TDmObra::Titulo), QStringLiteral("id_obra")),
              QStringList{QString::number(agua)});
    EXPECT_EQ(valores(dm.MostraDados(QStringLiteral("d'água"), TDmObra::Titulo), QStringLiteral("id_obra")),
              QStringList{QString::number(agua)});
    EXPECT_EQ(lista.MostraObra(TdmListaObras::PorTitulo, QStringLiteral("D'ÁGUA")).size(), 1);
    // '%' and '_' keep their meaning as wildcards.
    EXPECT_EQ(dm.MostraDados(QStringLiteral("%"), TDmObra::Titulo).size(), 3);
    EXPECT_EQ(dm.MostraDados(QStringLiteral("' OR '1'='1"), TDmObra::Titulo).size(), 0);
    for (const QString& codigo : {QStringLiteral("12A"), QStringLiteral("1 OR 1=1"), QStringLiteral("'")}) {
        EXPECT_TRUE(dm.MostraDados(codigo, TDmObra::Codigo).isEmpty()) << codigo.toStdString();
        EXPECT_TRUE(dm.MostraDados(codigo, TDmObra::Titular).isEmpty()) << codigo.toStdString();
        EXPECT_TRUE(lista.MostraObra(TdmListaObras::PorCodigo, codigo).isEmpty()) << codigo.toStdString();
    }
    EXPECT_EQ(valores(dm.MostraDados(QString::number(agua + 100), TDmObra::Codigo), QStringLiteral("id_obra")),
              QStringList{QString::number(agua)});
}

// The holder is in the work twice, once per category, so the holder search returns 2 rows.
// MostraAutores gives AUTOR then COMPOSITOR, with the pseudonym only on the row saved with it.
TEST_F(DmObras, PorTitularListaUmaLinhaPorCategoria)
{
    const int autor = Obras::autor(db(), QStringLiteral("AUTOR"));
    const int pseudo = Cadastro::pseudonimo(db(), autor, QStringLiteral("APELIDO"), true);
    const int a = Obras::categoria(db(), QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    const int c = Obras::categoria(db(), QStringLiteral("C "), QStringLiteral("COMPOSITOR"), 100);
    const int obra = Obras::obra(db(), QStringLiteral("DUAS VEZES"));
    Obras::obra(db(), QStringLiteral("SEM ELE"));
    Obras::obraTitular(db(), obra, autor, a, 50, pseudo);
    Obras::obraTitular(db(), obra, autor, c, 50);
    TDmObra dm;
    EXPECT_EQ(dm.MostraDados(QString::number(autor), TDmObra::Titular).size(), 2);
    const Linhas autores = dm.MostraAutores(obra);
    EXPECT_EQ(valores(autores, QStringLiteral("desc_categoria")),
              (QStringList{QStringLiteral("AUTOR"), QStringLiteral("COMPOSITOR")}));
    EXPECT_EQ(valores(autores, QStringLiteral("pseudonimo")), (QStringList{QStringLiteral("APELIDO"), QString()}));
}

// registro reads a result row back into the struct field by field; 33.33 comes back exactly.
TEST_F(DmObras, LinhaDeTitularLidaComoFoiGravada)
{
    const int obra = Obras::obra(db(), QStringLiteral("OBRA"));
    const int autor = Obras::autor(db(), QStringLiteral("AUTOR"));
    const int pseudo = Cadastro::pseudonimo(db(), autor, QStringLiteral("APELIDO"), false);
    const int categoria = Obras::categoria(db(), QStringLiteral("C "), QStringLiteral("COMPOSITOR"), 100);
    TDmObraTitular dm;
    LinhaObraTitular gravada;
    gravada.idObra = obra;
    gravada.idTitular = autor;
    gravada.idPseudonimo = pseudo;
    gravada.idCategoria = categoria;
    gravada.pctAutoral = 33.33;
    gravada.idObraTitular = dm.Grava(gravada);

    const Linhas linhas = dm.MostraDados(obra);
    ASSERT_EQ(linhas.size(), 1);
    const LinhaObraTitular lida = TDmObraTitular::registro(linhas.at(0));
    EXPECT_EQ(lida.idObraTitular, gravada.idObraTitular);
    EXPECT_EQ(lida.idObra, obra);
    EXPECT_EQ(lida.idTitular, autor);
    EXPECT_EQ(lida.idPseudonimo, pseudo);
    EXPECT_EQ(lida.idCategoria, categoria);
    EXPECT_EQ(lida.pctAutoral, 33.33);

    // A share never given stays none, not 0.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_obra_titular_tb SET pct_autoral = NULL, id_pseudonimo = NULL"));
    const LinhaObraTitular semValores = TDmObraTitular::registro(dm.MostraDados(obra).at(0));
    EXPECT_FALSE(semValores.pctAutoral);
    EXPECT_EQ(semValores.idPseudonimo, 0);

    // MostraCategoria returns the one seeded category with its description and its 100 maximum.
    const QList<CategoriaObra> categorias = dm.MostraCategoria();
    ASSERT_EQ(categorias.size(), 1);
    EXPECT_EQ(categorias.at(0).idCategoria, categoria);
    EXPECT_EQ(categorias.at(0).descricao, QStringLiteral("COMPOSITOR"));
    EXPECT_EQ(categorias.at(0).pctMax, 100.0);
}
