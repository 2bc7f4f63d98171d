/*
 * Tests the window that associates a collective with a phonogram, driving it by its controls
 * against a fresh fixture database. init builds three interpreter holders who are all members of
 * collective 70, plus collective 71 with no members. abre opens the window in a given Operacao and
 * replaces its abreMembros hook with a lambda that shows the member window, selects the rows in
 * m_selecionar and confirms. Each test then checks what was written to ISRC_fonograma_titular_tb
 * and FONOGRAMA_COLETIVO, and what the grids list.
 */
#include "phonograms/FrmFonogramaColetivo.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "Titulares.h"
#include "core/Sql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {
// The phonogram id handed to every window and bound as :f in every holder-row count below.
const int fonograma = -9;
}

class FrmFonogramaColetivoTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // Adds a person flagged as interpreter and returns the holder id that Cadastro::pessoa writes
    // through the pointer; it stays 0 if nothing is written.
    int titular(const QString& nome)
    {
        int id = 0;
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), nome}, {QStringLiteral("is_interprete"), 1}}, &id);
        return id;
    }
    // Inserts the collective straight into its table with a caller-chosen id, using the name as
    // its pseudonym too and marking it not deleted; returning the id lets init keep it in one
    // line.
    int coletivo(int id, const QString& nome)
    {
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_coletivo_tb (id_coletivo, nome, pseudonimo, is_deleted)"
                                      " VALUES (:id, :nome, :nome, 0)"),
                 {{QStringLiteral(":id"), id}, {QStringLiteral(":nome"), nome}});
        return id;
    }
    // Counts holder rows that match condicao with :f bound to this file's phonogram, so a
    // condition must name :f to stay inside it.
    int conta(const QString& condicao)
    {
        return Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), condicao,
                               {{QStringLiteral(":f"), fonograma}});
    }
    // Counts every association row, with no filter, so it also sees rows of other phonograms.
    int associacoes() { return Cadastro::conta(db(), QStringLiteral("FONOGRAMA_COLETIVO")); }

    // The association window, its member window driven by `escolhe` (rows to select; empty: none).
    TfrmFonogramaColetivo* abre(Operacao operacao)
    {
        m_janela = std::make_unique<TfrmFonogramaColetivo>();
        m_janela->id_fonograma = fonograma;
        m_janela->operacao = operacao;
        // Stands in for the interactive member window: each call bumps m_membrosAbertos, so a test
        // can tell whether associating got as far as the member step and how many times.
        m_janela->abreMembros = [this](int idColetivo) {
            ++m_membrosAbertos;
            TfrmColetivoTitular membros;
            membros.cod_coletivo = QString::number(idColetivo);
            membros.id_fonograma = fonograma;
            membros.show();
            auto* grade = controle<QTableView>(&membros, QStringLiteral("dbgTitular"));
            // Selects whole rows by index; with m_selecionar empty nothing is selected and the
            // window confirms with only its current row.
            for (int linha : m_selecionar)
                grade->selectionModel()->select(grade->model()->index(linha, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // A screenshot is taken only when the collective has members, so the empty collective
            // leaves no image.
            if (grade->model()->rowCount() > 0)
                capturaJanela(&membros, QStringLiteral("titulares-do-coletivo"));
            // Confirm is clicked every time, even on an empty grid, so the association window
            // always gets the member window's answer.
            controle<QPushButton>(&membros, QStringLiteral("btConfirmar"))->click();
        };
        m_janela->show();
        return m_janela.get();
    }
    // Types the name, searches, then associates, in that order; a partial name is enough, as BANDA
    // A reaches BANDA AZUL below.
    void pesquisaEAssocia(TfrmFonogramaColetivo* j, const QString& nome)
    {
        controle<QLineEdit>(j, QStringLiteral("edNomeColetivo"))->setText(nome);
        controle<QPushButton>(j, QStringLiteral("btPesquisar"))->click();
        controle<QPushButton>(j, QStringLiteral("btAssociar"))->click();
    }
    // A control of the open association window, by object name.
    template <typename T> T* c(const char* nome) const { return controle<T>(m_janela.get(), QString::fromLatin1(nome)); }

    std::unique_ptr<FixtureJanela> m_fx;
    std::unique_ptr<TfrmFonogramaColetivo> m_janela; // a modal dialog of its own, not an MDI child
    // Grid row indexes the member window selects before confirming.
    QList<int> m_selecionar;
    // How many times the member window was opened in the current test.
    int m_membrosAbertos = 0;
    int ana = 0, beto = 0, caio = 0;

private Q_SLOTS:
    // Runs before each test function, so every test starts from its own fixture, the same holders
    // and collectives, no selection and a zero count.
    void init()
    {
        m_fx = std::make_unique<FixtureJanela>();
        Titulares::referencias(db());
        ana = titular(QStringLiteral("ANA"));
        beto = titular(QStringLiteral("BETO"));
        caio = titular(QStringLiteral("CAIO"));
        const int banda = coletivo(70, QStringLiteral("BANDA AZUL"));
        for (int t : {ana, beto, caio})
            Cadastro::membro(db(), t, banda);
        coletivo(71, QStringLiteral("BANDA VAZIA"));
        m_selecionar.clear();
        m_membrosAbertos = 0;
    }
    void cleanup()
    {
        // Releases the window before the fixture, the reverse of the order they were made in.
        m_janela.reset();
        m_fx.reset();
    }

    // ANA already has an interpreter row at 41.7 before the association.
    void membrosViramInterpretesDoColetivoEDesassociarOsRemove()
    {
        // Ana was an interpreter of the phonogram before the association.
        const int linhaAna = Titulares::linha(db(), fonograma, ana, QStringLiteral("I"), 41.7);
        TfrmFonogramaColetivo* j = abre(Operacao::Alteracao);
        // Selects all three members, ANA included, so the association must reuse her row rather
        // than add a second one.
        m_selecionar = {0, 1, 2};
        pesquisaEAssocia(j, QStringLiteral("BANDA A"));
        QCOMPARE(m_membrosAbertos, 1);
        // All three rows end up under collective 70 with category 2; the total of 3 shows that ANA
        // was not duplicated.
        QCOMPARE(conta(QStringLiteral("id_fonograma = :f AND id_coletivo = 70 AND id_categoria = 2")), 3);
        QCOMPARE(conta(QStringLiteral("id_fonograma = :f")), 3); // Ana kept her one row
        QCOMPARE(Titulares::pct(db(), linhaAna).toDouble(), 41.7);
        // The two new rows get no typed share, with IND_CALC_AUTO set, while ANA's typed 41.7 is
        // kept.
        QCOMPARE(conta(QStringLiteral("id_fonograma = :f AND pct_participacao IS NULL AND IND_CALC_AUTO <> 0")), 2);
        QCOMPARE(associacoes(), 1);
        QCOMPARE(c<QTableView>("dbgColetivoAssoc")->model()->rowCount(), 1);
        QCOMPARE(c<QTableView>("dbgTitular")->model()->rowCount(), 3);
        capturaJanela(j, QStringLiteral("coletivo-do-fonograma"));

        // The same collective again is refused.
        c<QPushButton>("btAssociar")->click();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não é permitido selecionar novamente este coletivo !")});
        // The refusal comes before the member window, so its open count stays at 1.
        QCOMPARE(m_membrosAbertos, 1);

        // Dissociating asks nothing and removes every row of the collective, Ana's too.
        m_fx->dialogs().clear();
        c<QTableView>("dbgColetivoAssoc")->setCurrentIndex(c<QTableView>("dbgColetivoAssoc")->model()->index(0, 0));
        c<QPushButton>("btDesassociar")->click();
        QVERIFY(m_fx->dialogs().shown().isEmpty());
        QCOMPARE(conta(QStringLiteral("id_fonograma = :f")), 0);
        QCOMPARE(associacoes(), 0);
        QCOMPARE(c<QTableView>("dbgTitular")->model()->rowCount(), 0);
    }

    void semSelecaoEntraOMembroAtualEListaVaziaNadaGrava()
    {
        // With no row selected, only ANA, the member under the cursor, enters: one row for her and
        // one row in all.
        TfrmFonogramaColetivo* j = abre(Operacao::Inclusao);
        pesquisaEAssocia(j, QStringLiteral("BANDA A"));
        QCOMPARE(conta(QStringLiteral("id_fonograma = :f AND id_titular = ") + QString::number(ana)), 1);
        QCOMPARE(conta(QStringLiteral("id_fonograma = :f")), 1);
        QCOMPARE(associacoes(), 1);

        // The empty collective still opens its member window (count 2) but adds no association.
        pesquisaEAssocia(j, QStringLiteral("BANDA V"));
        QCOMPARE(m_membrosAbertos, 2);
        QCOMPARE(associacoes(), 1);
    }

    void somenteLeituraNaoMuda()
    {
        // An empty name lists both collectives, yet in read-only mode associating opens no member
        // window and writes nothing.
        TfrmFonogramaColetivo* j = abre(Operacao::Visualizacao);
        pesquisaEAssocia(j, QString());
        QCOMPARE(c<QTableView>("dbgColetivo")->model()->rowCount(), 2);
        QCOMPARE(m_membrosAbertos, 0);
        QCOMPARE(associacoes(), 0);
    }
};

QTEST_MAIN(FrmFonogramaColetivoTest)
#include "FrmFonogramaColetivoTest.moc"
