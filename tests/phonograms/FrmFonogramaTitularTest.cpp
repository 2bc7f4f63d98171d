/*
 * Tests the window that edits the holders of a phonogram, its instruments window and the
 * TDmFonogramaTitular data module, driving them by their controls against a fresh fixture
 * database. init creates six persons with different roles and documents and records the producer's
 * person through Cadastro::parametro. abre configures the window and replaces its holder picker
 * and instruments hook, so a test chooses a holder by setting m_escolhido and sees opened rows in
 * m_instrumentosAbertos. inclui runs the New, pick, category, dates, Save sequence and returns the
 * dialogs it raised, which tests compare with the expected messages in order. Temporary triggers
 * that RAISE(ABORT) make the database refuse chosen writes, and linhasTitulares snapshots the
 * table so a refused change can be shown to have written nothing.
 */
#include "phonograms/FrmFonogramaTitular.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "Titulares.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "phonograms/FrmFonogramaTitularInstru.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
// The same value is stored as cod_kemo of the MUSICO NÃO DECLARADO person in init and handed to
// every window as fCodKemoMusico.
constexpr int codKemoMusico = 14132870;
// The phonogram id of every window, row and query in this file.
const int fonograma = -5;
} // namespace

class FrmFonogramaTitularTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // A control of the open holder window, by object name.
    template <typename T> T* c(const char* nome) const
    {
        return controle<T>(m_janela.get(), QString::fromLatin1(nome));
    }

    // Starts from nome_razao and adds the extra columns; QVariantMap::insert replaces an existing
    // key, so an extra nome_razao would win. Returns the holder id written by Cadastro::pessoa, or
    // 0 if nothing is written.
    int pessoa(const QString& nome, const QVariantMap& extra)
    {
        QVariantMap colunas{{QStringLiteral("nome_razao"), nome}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            colunas.insert(it.key(), it.value());
        int titular = 0;
        Cadastro::pessoa(db(), colunas, &titular);
        return titular;
    }

    // The window over the phonogram, shown, with a scripted holder picker.
    TfrmFonogramaTitular* abre(bool estrangeiro = false, const QString& isrc = {}, bool simultanea = false)
    {
        // Each call makes a new window, and assigning it destroys the one a test opened before.
        m_janela = std::make_unique<TfrmFonogramaTitular>();
        m_janela->iId_Fonograma = fonograma;
        m_janela->fCodKemoMusico = codKemoMusico;
        m_janela->IsFonogramaEstrangeiro = estrangeiro;
        m_janela->CodISRC = isrc;
        m_janela->IsPublicacaoSimultanea = simultanea;
        m_janela->bGravPropria = true;
        // The picker answers with whatever m_escolhido holds when it is called, so a test sets it
        // before clicking btnLocalizaTitular.
        m_janela->escolheTitular = [this] { return std::make_pair(m_escolhido, 0); };
        // Only the row id is recorded; the operation passed in is ignored, and no instruments
        // window opens.
        m_janela->abreInstrumentos = [this](int id, Operacao) { m_instrumentosAbertos << id; };
        m_janela->show();
        return m_janela.get();
    }

    void escolheCategoria(TfrmFonogramaTitular* j, const QString& codigo)
    {
        const int id = Sql::value(db(),
                                  QStringLiteral("SELECT id_categoria FROM ISRC_categoria_tb"
                                                 " WHERE trim(cod_categoria) = :c AND tp_direito = 'C'"),
                                  {{QStringLiteral(":c"), codigo}})
                           .toInt();
        auto* categoria = controle<TDblComboBoxText>(j, QStringLiteral("cbxCategoria2"));
        // Qt emits activated only on user interaction, so it is emitted here by hand after
        // setChave, letting whatever the window connects to it run as if a user had picked the
        // item.
        categoria->setChave(id);
        Q_EMIT categoria->activated(categoria->currentIndex());
    }

    // New row: holder (0 none), category code (empty none), contract dates.
    QStringList inclui(TfrmFonogramaTitular* j, int titular, const QString& codigo, const QDate& ini = {},
                       const QDate& fim = {})
    {
        // Clears earlier dialogs so the returned list holds only what this inclusion showed.
        m_fx->dialogs().clear();
        controle<QAction>(j, QStringLiteral("actIncluir"))->trigger();
        // Holder 0 skips the picker, leaving the row with no holder for the rules to refuse.
        if (titular != 0) {
            m_escolhido = titular;
            controle<QPushButton>(j, QStringLiteral("btnLocalizaTitular"))->click();
        }
        if (!codigo.isEmpty())
            escolheCategoria(j, codigo);
        // Default-constructed dates are null, so a caller that passes none leaves both contract
        // boxes empty.
        controle<TDateEditGMA>(j, QStringLiteral("edIniContrato"))->setData(ini);
        controle<TDateEditGMA>(j, QStringLiteral("edFimContrato"))->setData(fim);
        controle<QAction>(j, QStringLiteral("actSalvar"))->trigger();
        // The texts come back in the order shown, which the data rows of regrasDaInclusao depend
        // on.
        return m_fx->dialogs().texts();
    }

    // Every holder row, every column.
    QStringList linhasTitulares()
    {
        QStringList linhas;
        // Ordered by row id, so two snapshots of an unchanged table compare equal line by line.
        QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_fonograma_titular_tb"
                                                    " ORDER BY id_fonograma_titular"));
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            linhas << valores.join(u'|');
        }
        return linhas;
    }

    std::unique_ptr<FixtureJanela> m_fx;
    std::unique_ptr<TfrmFonogramaTitular> m_janela; // a modal dialog of its own, not an MDI child
    // The holder id the scripted picker returns next.
    int m_escolhido = 0;
    // Row ids passed to the instruments hook, in call order.
    QList<int> m_instrumentosAbertos;
    // Holder ids created by init, each with the roles and documents its name refers to.
    int interprete = 0, semDocumento = 0, semPapel = 0, musicoPadrao = 0, estrangeiroSemDocumento = 0, produtor = 0;

private Q_SLOTS:
    void init()
    {
        // Runs before each test function, so each one gets a fresh database with these persons.
        m_fx = std::make_unique<FixtureJanela>();
        Titulares::referencias(db());
        // ANA has a CPF and is both interpreter and phonogram producer, so she can stand in any
        // category the tests try.
        interprete = pessoa(QStringLiteral("ANA"), {{QStringLiteral("cpf_cnpj"), QStringLiteral("52998224725")},
                                                    {QStringLiteral("is_interprete"), 1},
                                                    {QStringLiteral("is_produtor_fono"), 1}});
        // BETO is an interpreter with no document; the update below sets is_nacional to -1 for the
        // nacional sem documento case.
        semDocumento = pessoa(QStringLiteral("BETO"), {{QStringLiteral("is_interprete"), 1}});
        Sql::run(db(), QStringLiteral("UPDATE ISRC_titular_tb SET is_nacional = -1 WHERE id_titular = :t"),
                 {{QStringLiteral(":t"), semDocumento}});
        // JOHN is a musician with no document and no is_nacional update; the
        // estrangeiroSemDocumento case expects him to be accepted.
        estrangeiroSemDocumento = pessoa(QStringLiteral("JOHN"), {{QStringLiteral("is_musico"), 1}});
        // CARLA has a CPF but no role flag, for the holder-without-role cases.
        semPapel = pessoa(QStringLiteral("CARLA"), {{QStringLiteral("cpf_cnpj"), QStringLiteral("11144477735")}});
        musicoPadrao =
            pessoa(QStringLiteral("MUSICO NÃO DECLARADO"),
                   {{QStringLiteral("cod_kemo"), QString::number(codKemoMusico)}, {QStringLiteral("is_musico"), 1}});
        // GRAVADORA has a CNPJ and no role flags; the id of its person row, not its holder id, is
        // read back and passed to Cadastro::parametro.
        int idPessoaProdutor = 0;
        produtor =
            pessoa(QStringLiteral("GRAVADORA"), {{QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")}});
        idPessoaProdutor =
            Sql::value(db(), QStringLiteral("SELECT id_pessoa FROM ISRC_titular_tb WHERE id_titular = :t"),
                       {{QStringLiteral(":t"), produtor}})
                .toInt();
        Cadastro::parametro(db(), idPessoaProdutor);
        m_instrumentosAbertos.clear();
    }
    // Releases the window before the fixture, the reverse of creation order.
    void cleanup()
    {
        m_janela.reset();
        m_fx.reset();
    }

    // Each rule of a new row, with the messages it shows in their order.
    void regrasDaInclusao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensagens");
        // Shared by every ND case that uses a holder other than the undeclared musician.
        const QString ndSoPadrao = QStringLiteral("Não é permitido o uso da categoria \"MÚSICO NÃO DECLARADO\" para "
                                                  "titular que não seja \"MUSICO NÃO DECLARADO\"!");
        QTest::newRow("sem categoria") << "semCategoria" << QStringList{QStringLiteral("Selecione uma Categoria !")};
        QTest::newRow("sem titular") << "semTitular" << QStringList{QStringLiteral("Selecione um Titular !")};
        // Two messages in this order: the missing start date is reported before the missing
        // holder.
        QTest::newRow("licenciante sem titular nem início")
            << "licencianteVazio"
            << QStringList{QStringLiteral("Início de Contrato é obrigatório para o licenciante!\rVerifique se a data é "
                                          "válida !"),
                           QStringLiteral("Selecione um Titular !")};
        QTest::newRow("início depois do fim")
            << "contratoInvertido"
            << QStringList{QStringLiteral("Data de início do contrato não pode ser maior que a data final!\rVerifique "
                                          "se a data é válida !")};
        // The picker offers only eligible holders; one that is not is refused at once...
        QTest::newRow("titular sem papel")
            << "semPapel"
            << QStringList{QStringLiteral("Titular não encontrado!"), QStringLiteral("Selecione um Titular !")};
        // ...and a row whose holder lost his roles meanwhile is refused on save.
        QTest::newRow("titular sem papel na alteração")
            << "semPapelAlteracao" << QStringList{QStringLiteral("Código do titular inválido!")};
        QTest::newRow("nacional sem documento")
            << "semDocumento"
            << QStringList{QStringLiteral("Não é permitido o cadastro de Titulares sem CPF/CNPJ ou sem CÓDIGO KEMO!")};
        // An empty list means the save is expected to be accepted.
        QTest::newRow("estrangeiro sem documento") << "estrangeiroSemDocumento" << QStringList{};
        QTest::newRow("ND com outro titular") << "ndOutro" << QStringList{ndSoPadrao};
        QTest::newRow("músico padrão fora do ND")
            << "padraoMA"
            << QStringList{
                   QStringLiteral("Não é permitido o uso do titular \"MUSICO NÃO DECLARADO\" para categoria que "
                                  "não seja \"MÚSICO NÃO DECLARADO\"!")};
        QTest::newRow("músico padrão no ND") << "padraoND" << QStringList{};
        QTest::newRow("PF e LI no estrangeiro")
            << "pfLiEstrangeiro"
            << QStringList{QStringLiteral("O mesmo Titular não pode ser cadastrado como Produtor Fonográfico e "
                                          "Licenciado no fonograma !")};
        QTest::newRow("PF e LI no nacional") << "pfLiNacional" << QStringList{};
        QTest::newRow("licenciante e licenciado")
            << "plComLi"
            << QStringList{QStringLiteral("Não é permitido um fonograma conter um produtor fonográfico licenciante e "
                                          "um produtor fonográfico licenciado")};
        QTest::newRow("licenciante estrangeiro BR")
            << "plBR"
            << QStringList{QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                          "estrangeiros com ISRC BR")};
        QTest::newRow("licenciante estrangeiro BR simultâneo")
            << "plBRSimultaneo"
            << QStringList{QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                          "estrangeiros com publicação simultânea e ISRC BR")};
        QTest::newRow("mesma categoria duas vezes")
            << "repetido"
            << QStringList{QStringLiteral("Este Titular já está cadastrado para esse fonograma com esta categoria !")};
    }
    void regrasDaInclusao()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, mensagens);
        // d1 comes before d2; contratoInvertido passes them swapped, so the start date falls after
        // the end date.
        const QDate d1(2025, 1, 1);
        const QDate d2(2026, 1, 1);
        QStringList vistas;
        if (caso == QLatin1String("semCategoria")) {
            vistas = inclui(abre(), interprete, {});
        } else if (caso == QLatin1String("semTitular")) {
            vistas = inclui(abre(), 0, QStringLiteral("I"));
        } else if (caso == QLatin1String("licencianteVazio")) {
            vistas = inclui(abre(), 0, QStringLiteral("PL"));
        } else if (caso == QLatin1String("contratoInvertido")) {
            vistas = inclui(abre(), interprete, QStringLiteral("PL"), d2, d1);
        } else if (caso == QLatin1String("semPapel")) {
            vistas = inclui(abre(), semPapel, QStringLiteral("I"));
        } else if (caso == QLatin1String("semPapelAlteracao")) {
            Titulares::linha(db(), fonograma, semPapel, QStringLiteral("I"), 41.7);
            abre();
            c<QAction>("actAlterar")->trigger();
            c<QAction>("actSalvar")->trigger();
            vistas = m_fx->dialogs().texts();
            QCOMPARE(m_janela->estado(), Operacao::Alteracao);
            QCOMPARE(vistas, mensagens);
            return;
        } else if (caso == QLatin1String("semDocumento")) {
            // The picker itself finds him; the save refuses him.
            vistas = inclui(abre(), semDocumento, QStringLiteral("I"));
        } else if (caso == QLatin1String("estrangeiroSemDocumento")) {
            vistas = inclui(abre(), estrangeiroSemDocumento, QStringLiteral("CV"));
        } else if (caso == QLatin1String("ndOutro")) {
            vistas = inclui(abre(), interprete, QStringLiteral("ND"));
        } else if (caso == QLatin1String("padraoMA")) {
            vistas = inclui(abre(), musicoPadrao, QStringLiteral("MA"));
        } else if (caso == QLatin1String("padraoND")) {
            vistas = inclui(abre(), musicoPadrao, QStringLiteral("ND"));
        } else if (caso == QLatin1String("pfLiEstrangeiro") || caso == QLatin1String("pfLiNacional")) {
            // An existing PF row for ANA; adding her as LI is refused only when the window is
            // opened as foreign.
            Titulares::linha(db(), fonograma, interprete, QStringLiteral("PF"), 41.7);
            vistas = inclui(abre(caso == QLatin1String("pfLiEstrangeiro")), interprete, QStringLiteral("LI"));
        } else if (caso == QLatin1String("plComLi")) {
            // A licensee row for the producer already exists when ANA is added as licensor.
            Titulares::linha(db(), fonograma, produtor, QStringLiteral("LI"), 41.7);
            vistas = inclui(abre(), interprete, QStringLiteral("PL"), d1);
        } else if (caso == QLatin1String("plBR") || caso == QLatin1String("plBRSimultaneo")) {
            // Opened as foreign with an ISRC starting with BR; the simultaneous flag decides which
            // of the two messages is expected.
            vistas = inclui(abre(true, QStringLiteral("BRABC2500001"), caso == QLatin1String("plBRSimultaneo")),
                            interprete, QStringLiteral("PL"), d1);
        } else if (caso == QLatin1String("repetido")) {
            // ANA already has an interpreter row, so adding the same pair again is the duplicate.
            Titulares::linha(db(), fonograma, interprete, QStringLiteral("I"), 41.7);
            vistas = inclui(abre(), interprete, QStringLiteral("I"));
        }
        QCOMPARE(vistas, mensagens);
        // A refused save keeps the window in its state; an accepted one browses the new row.
        QCOMPARE(m_janela->estado(), mensagens.isEmpty() ? Operacao::Nenhuma : Operacao::Inclusao);
    }

    void inclusaoCalculaMusicosEMostraTotais()
    {
        // A producer and an interpreter row exist before any musician, so the musician label
        // starts with nenhum.
        Titulares::linha(db(), fonograma, produtor, QStringLiteral("PF"), 41.7);
        Titulares::linha(db(), fonograma, interprete, QStringLiteral("I"), 41.7);
        TfrmFonogramaTitular* j = abre();
        QVERIFY(c<QLabel>("lblTotalMusico")->text().contains(QStringLiteral("nenhum")));
        // An accompanying musician: the share is not typed, his instruments
        // window opens and the musicians are calculated.
        QVERIFY(inclui(j, estrangeiroSemDocumento, QStringLiteral("MA")).isEmpty());
        // The hook was called once, with the id of the new row, which the next lines use to read
        // its share.
        QCOMPARE(m_instrumentosAbertos.size(), 1);
        const int linha = m_instrumentosAbertos.first();
        QCOMPARE(Titulares::pct(db(), linha).toDouble(), 16.6);
        // The totals are shown with a comma decimal and eight decimals; the producer label is
        // checked for not being red.
        QCOMPARE(c<QLabel>("lblTotalMusico")->text(), QStringLiteral("Músicos: 16,60000000 de 16,6"));
        QVERIFY(c<QLabel>("lblTotalProdutor")->styleSheet().contains(QStringLiteral("red")) == false);
        QVERIFY(c<QLabel>("lblTotalInterprete")->text().startsWith(QStringLiteral("Intérpretes: 41,70000000 de 41,7")));

        // A typed share that breaks its group shows red with the reason.
        Sql::run(db(),
                 QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET pct_participacao = 40"
                                " WHERE id_titular = :t"),
                 {{QStringLiteral(":t"), interprete}});
        // Leaves edit mode so btnCalculo can be used on the rows now stored.
        c<QAction>("actCancelar")->trigger();
        c<QPushButton>("btnCalculo")->setEnabled(true);
        // The hook is replaced with an empty lambda, so the click opens nothing and only its
        // effect on the totals is seen.
        j->abreCalculo = [] {};
        c<QPushButton>("btnCalculo")->click();
        QVERIFY(c<QLabel>("lblTotalInterprete")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(c<QLabel>("lblTotalInterprete")
                    ->text()
                    .contains(QStringLiteral("O percentual na categoria Intérprete está incorreto!")));
        capturaJanela(j, QStringLiteral("titulares-do-fonograma"));
    }

    void exclusaoRespeitaProdutorEColetivo()
    {
        // A producer row, an interpreter row in collective 70 and a solo interpreter row, each
        // deletion refused or accepted for a different reason.
        const int pf = Titulares::linha(db(), fonograma, produtor, QStringLiteral("PF"), 41.7);
        const int membro = Titulares::linha(db(), fonograma, interprete, QStringLiteral("I"), 20, 70);
        const int solo = Titulares::linha(db(), fonograma, semDocumento, QStringLiteral("I"), 20);
        Q_UNUSED(pf);
        abre();
        // Selects a grid row, asks for deletion, saves and cancels; cancelling returns the window
        // to browsing so the next call starts clean, and the dialogs of this call only are
        // returned.
        auto exclui = [&](int linhaGrade) {
            m_fx->dialogs().clear();
            c<QTableView>("DbgFonogramaTitular")
                ->setCurrentIndex(c<QTableView>("DbgFonogramaTitular")->model()->index(linhaGrade, 0));
            c<QAction>("actExclui")->trigger();
            c<QAction>("actSalvar")->trigger();
            c<QAction>("actCancelar")->trigger();
            return m_fx->dialogs().texts();
        };
        // Rows are listed by category (interpreter 2 before producer 10), then collective.
        QCOMPARE(exclui(2), QStringList{QStringLiteral("O Produtor Fonográfico não pode ser excluído !")});
        QCOMPARE(exclui(1), QStringList{QStringLiteral("Não é possível excluir um titular de coletivo por este "
                                                       "cadastro!\rPor favor desassocie-o no cadastro de coletivos.")});
        // Answers yes to the confirmation the solo row asks for.
        m_fx->dialogs().answerNext(true);
        QCOMPARE(exclui(0), QStringList{QStringLiteral("Confirma Exclusão ?")});
        // The solo row is gone, so its share reads as null, while the collective member's row
        // still holds 20.
        QVERIFY(Titulares::pct(db(), solo).isNull());
        QCOMPARE(Titulares::pct(db(), membro).toDouble(), 20.0);
    }

    // A database that refuses a write is never a quiet failure: a save shows
    // the database's text and keeps the window in its state; a delete shows
    // its refusal with the text, and the row stays.
    void bancoQueRecusaMostraOTextoDoBanco()
    {
        // The row is inserted before the triggers exist, so the later deletion has something to
        // try.
        const int solo = Titulares::linha(db(), fonograma, semDocumento, QStringLiteral("I"), 20);
        // Makes one temporary trigger per event, recusa_INSERT and recusa_DELETE, each aborting
        // with the text disco cheio.
        for (const char* evento : {"INSERT", "DELETE"})
            Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER recusa_%1 BEFORE %1 ON ISRC_fonograma_titular_tb"
                                          " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                               .arg(QLatin1String(evento)));
        TfrmFonogramaTitular* j = abre();

        const QStringList gravacao = inclui(j, interprete, QStringLiteral("I"));
        QCOMPARE(gravacao.size(), 1);
        // The one dialog carries the database's own text, and Save still being enabled shows the
        // window stayed in edit mode.
        QVERIFY(gravacao.first().contains(QStringLiteral("disco cheio")));
        QVERIFY(c<QAction>("actSalvar")->isEnabled());
        c<QAction>("actCancelar")->trigger();

        m_fx->dialogs().clear();
        // The deletion shows two dialogs: the confirmation, answered yes, then the refusal that
        // includes the database's text.
        m_fx->dialogs().answerNext(true);
        c<QAction>("actExclui")->trigger();
        c<QAction>("actSalvar")->trigger();
        const QStringList exclusao = m_fx->dialogs().texts();
        QCOMPARE(exclusao.size(), 2);
        QVERIFY(exclusao.last().startsWith(QStringLiteral("O registro não pode ser excluído !")));
        QVERIFY(exclusao.last().contains(QStringLiteral("disco cheio")));
        // The aborted delete left the row with its share of 20.
        QCOMPARE(Titulares::pct(db(), solo).toDouble(), 20.0);
    }

    void mudarMusicoDeCategoriaRemoveInstrumentos()
    {
        // A musician row with an instrument attached, so btnInstrumentros starts enabled.
        const int m = Titulares::linha(db(), fonograma, estrangeiroSemDocumento, QStringLiteral("MA"), 16.6);
        Titulares::instrumento(db(), m, 51);
        TfrmFonogramaTitular* j = abre();
        QVERIFY(c<QPushButton>("btnInstrumentros")->isEnabled());
        c<QAction>("actAlterar")->trigger();
        // Moving from MA to CV takes the row out of the musician categories.
        escolheCategoria(j, QStringLiteral("CV"));
        c<QAction>("actSalvar")->trigger();
        QVERIFY(m_fx->dialogs().texts().isEmpty());
        // The save also removed every instrument row, and the instruments button is disabled.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 0);
        QVERIFY(!c<QPushButton>("btnInstrumentros")->isEnabled());
    }

    // Altering a row and saving it untouched writes back what was stored: a
    // share finer than the input shows, a pseudonym other than the principal
    // one, contract dates.
    void abertaEGravadaSemMudarRegravaOMesmo()
    {
        TDmFonogramaTitular dm;
        FonogramaTitular guardada;
        guardada.idFonograma = fonograma;
        guardada.idTitular = interprete;
        // The category id is read through the data module, so the row matches what the window
        // would write.
        guardada.idCategoria = dm.RetornaIdCategoria(QStringLiteral("I"));
        // A non-principal pseudonym, which the window shows in parentheses after the name.
        guardada.idPseudonimo = Cadastro::pseudonimo(db(), interprete, QStringLiteral("aninha b."), false);
        // Twelve decimals, more than the eight the share box shows, so a save that took the value
        // back from the box would change it.
        guardada.pct = 13.123456789012;
        guardada.iniContrato = QDate(2024, 2, 29);
        guardada.fimContrato = QDate(2031, 1, 1);
        // Incluir returns the new row's id, which is compared after the save.
        guardada.idFonogramaTitular = dm.Incluir(guardada);
        abre();
        QCOMPARE(c<QLineEdit>("edNomeTitular")->text(), QStringLiteral("ANA (aninha b.)"));
        c<QAction>("actAlterar")->trigger();
        c<QAction>("actSalvar")->trigger();
        QVERIFY(m_fx->dialogs().texts().isEmpty());
        QCOMPARE(m_janela->estado(), Operacao::Nenhuma);
        // Rereads the only row of the phonogram through the data module and compares it field by
        // field with what was stored.
        const FonogramaTitular gravada = TDmFonogramaTitular::registro(dm.MostraDados(fonograma).at(0));
        QCOMPARE(gravada.idFonogramaTitular, guardada.idFonogramaTitular);
        QCOMPARE(gravada.idTitular, guardada.idTitular);
        QCOMPARE(gravada.idCategoria, guardada.idCategoria);
        QCOMPARE(gravada.idPseudonimo, guardada.idPseudonimo);
        QCOMPARE(gravada.pct, guardada.pct);
        QCOMPARE(gravada.iniContrato, guardada.iniContrato);
        QCOMPARE(gravada.fimContrato, guardada.fimContrato);
    }

    void instrumentosSoDeGruposQueParticipamSemRepetir()
    {
        // A musician row with no share given.
        const int m = Titulares::linha(db(), fonograma, estrangeiroSemDocumento, QStringLiteral("MA"));
        Titulares::instrumento(db(), m, 1261); // attached before its group left the calculation
        TfrmFonogramaTitularInstru janela;
        janela.iId_FonogramaTitular = m;
        janela.id_fonograma = fonograma;
        janela.operacao = Operacao::Alteracao;
        janela.show();
        QStringList oferecidos;
        // The combo is read item by item; the list must match exactly, in this order and with no
        // repeats.
        for (int i = 0; i < controle<TDblComboBoxText>(&janela, QStringLiteral("cbxInstrumento"))->count(); ++i)
            oferecidos << controle<TDblComboBoxText>(&janela, QStringLiteral("cbxInstrumento"))->itemText(i);
        QCOMPARE(oferecidos,
                 QStringList({QStringLiteral("BATERIA"), QStringLiteral("CAJON"), QStringLiteral("GUITARRA"),
                              QStringLiteral("OITO UM"), QStringLiteral("SETE UM"), QStringLiteral("VIOLINO")}));
        // The grid lists the instrument attached before the window opened.
        QCOMPARE(janela.grade()->model()->rowCount(), 1);

        // Starts a new instrument, picks it by its shown text, saves, and returns the dialogs of
        // this attempt only.
        auto novo = [&](const QString& nome) {
            m_fx->dialogs().clear();
            janela.fraIAEC1()->cmd_cad_novo->click();
            controle<TDblComboBoxText>(&janela, QStringLiteral("cbxInstrumento"))
                ->setCurrentIndex(
                    controle<TDblComboBoxText>(&janela, QStringLiteral("cbxInstrumento"))->findText(nome));
            janela.fraIAEC1()->cmd_cad_grava->click();
            return m_fx->dialogs().texts();
        };
        QVERIFY(novo(QStringLiteral("GUITARRA")).isEmpty());
        // The second GUITARRA is refused; cancelling drops it, leaving the earlier instrument and
        // the first GUITARRA.
        QCOMPARE(novo(QStringLiteral("GUITARRA")),
                 QStringList{QStringLiteral("Instrumento já cadastrado para este titular!")});
        janela.fraIAEC1()->cmd_cad_cancela->click();
        QCOMPARE(janela.grade()->model()->rowCount(), 2);
        capturaJanela(&janela, QStringLiteral("instrumentos"));

        // Looked at while the holder window only browses: nothing can change.
        TfrmFonogramaTitularInstru leitura;
        // This window gets no phonogram id; only its buttons in the browse-only mode are checked.
        leitura.iId_FonogramaTitular = m;
        leitura.operacao = Operacao::Nenhuma;
        leitura.show();
        QVERIFY(!leitura.fraIAEC1()->cmd_cad_novo->isEnabled());
        QVERIFY(!leitura.fraIAEC1()->cmd_cad_altera->isEnabled());
        QVERIFY(!leitura.fraIAEC1()->cmd_cad_exclui->isEnabled());
    }

    // Changing the holder of a row takes the new holder's pseudonym, none
    // when he has no principal one: never the previous holder's.
    void trocaDeTitularNaoHerdaPseudonimo()
    {
        // DORA has a CPF and the interpreter role but no pseudonym.
        const int dora = pessoa(QStringLiteral("DORA"), {{QStringLiteral("cpf_cnpj"), QStringLiteral("39053344705")},
                                                        {QStringLiteral("is_interprete"), 1}});
        TDmFonogramaTitular dm;
        FonogramaTitular guardada;
        guardada.idFonograma = fonograma;
        guardada.idTitular = interprete;
        guardada.idCategoria = dm.RetornaIdCategoria(QStringLiteral("I"));
        // ANA's pseudonym is her principal one, so it is the one the stored row carries.
        guardada.idPseudonimo = Cadastro::pseudonimo(db(), interprete, QStringLiteral("ANINHA"), true);
        guardada.pct = 41.7;
        const int id = dm.Incluir(guardada);
        abre();
        c<QAction>("actAlterar")->trigger();
        // The holder is switched to DORA in the middle of the change.
        m_escolhido = dora;
        c<QPushButton>("btnLocalizaTitular")->click();
        c<QAction>("actSalvar")->trigger();
        QVERIFY(m_fx->dialogs().texts().isEmpty());
        QCOMPARE(m_janela->estado(), Operacao::Nenhuma);
        QVERIFY(Sql::value(db(),
                           QStringLiteral("SELECT id_pseudonimo FROM ISRC_fonograma_titular_tb"
                                          " WHERE id_fonograma_titular = :id"),
                           {{QStringLiteral(":id"), id}})
                    .isNull());
        // The name shows empty parentheses and grid column 1 is empty, both with no pseudonym.
        QCOMPARE(c<QLineEdit>("edNomeTitular")->text(), QStringLiteral("DORA ()"));
        QCOMPARE(coluna(c<QTableView>("DbgFonogramaTitular"), 1), QStringList{QString()});
    }

    // A change is saved whole or not at all: when a step after the row's
    // update fails, the row keeps what it had and the window keeps the input.
    void alteracaoFalhaNoMeioNaoMudaNada_data()
    {
        // The trigger clause slotted into CREATE TEMP TRIGGER, and the category the musician is
        // moved to.
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<QString>("categoria");
        // The musician leaves his category, and his instruments cannot be removed.
        QTest::newRow("instrumentos") << QStringLiteral("BEFORE DELETE ON ISRC_fono_titular_instru_tb")
                                      << QStringLiteral("CV");
        // The licensee's producer group cannot be recalculated.
        QTest::newRow("produtores") << QStringLiteral("BEFORE UPDATE ON ISRC_fonograma_titular_tb"
                                                      " WHEN NEW.IND_CALC_AUTO <> 0")
                                    << QStringLiteral("MJ");
    }
    void alteracaoFalhaNoMeioNaoMudaNada()
    {
        QFETCH(QString, gatilho);
        QFETCH(QString, categoria);
        // A licensee row for the producer and a musician row with one instrument, so both failure
        // points can be reached.
        Titulares::linha(db(), fonograma, produtor, QStringLiteral("LI"), 41.7);
        const int m = Titulares::linha(db(), fonograma, estrangeiroSemDocumento, QStringLiteral("MA"), 16.6);
        Titulares::instrumento(db(), m, 51);
        // The trigger is named recusa and takes its timing, event and table from the data row.
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER recusa %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                           .arg(gatilho));
        // Snapshot of every holder row and column, taken before the window opens.
        const QStringList antes = linhasTitulares();
        TfrmFonogramaTitular* j = abre();
        // The musician is listed after the licensee.
        c<QTableView>("DbgFonogramaTitular")->setCurrentIndex(c<QTableView>("DbgFonogramaTitular")->model()->index(1, 0));
        c<QAction>("actAlterar")->trigger();
        escolheCategoria(j, categoria);
        m_fx->dialogs().clear();
        c<QAction>("actSalvar")->trigger();
        const QStringList vistas = m_fx->dialogs().texts();
        QCOMPARE(vistas.size(), 1);
        QVERIFY(vistas.first().contains(QStringLiteral("disco cheio")));
        // After the failure the window stays in Alteracao and the category box keeps the category
        // that was chosen.
        QCOMPARE(m_janela->estado(), Operacao::Alteracao);
        QCOMPARE(c<TDblComboBoxText>("cbxCategoria2")->chave().toInt(),
                 TDmFonogramaTitular().RetornaIdCategoria(categoria));
        // Both the holder table and the instrument count match the state before the save.
        QCOMPARE(linhasTitulares(), antes);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 1);
    }

    // The share box holds 0 to 100 with eight decimals, without a sign.
    void percentualSoDeZeroACem_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        // Uses the current locale's decimal point, so the rows hold in any locale.
        const QString v = QLocale().decimalPoint();
        // The sign is dropped; the third digit of 150 is refused, leaving 15; after 100 no digit
        // is allowed; a ninth decimal is dropped.
        QTest::newRow("sinal") << QStringLiteral("-5") << QStringLiteral("5");
        QTest::newRow("acima de cem") << QStringLiteral("150") << QStringLiteral("15");
        QTest::newRow("cem com fração") << QStringLiteral("100") + v + QStringLiteral("1")
                                        << QStringLiteral("100") + v;
        QTest::newRow("cem") << QStringLiteral("100") + v + QStringLiteral("00000000")
                             << QStringLiteral("100") + v + QStringLiteral("00000000");
        QTest::newRow("nove decimais") << QStringLiteral("41") + v + QStringLiteral("123456789")
                                       << QStringLiteral("41") + v + QStringLiteral("12345678");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0");
    }
    void percentualSoDeZeroACem()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        abre();
        c<QAction>("actIncluir")->trigger();
        auto* pct = c<QLineEdit>("edPctTitular");
        // Types key by key, so each character is accepted or refused as it is typed, not the whole
        // string at once.
        QTest::keyClicks(pct, digitado);
        QCOMPARE(pct->text(), fica);
    }

    // A stored share outside 0-100 that comes back untouched is refused at the save.
    void percentualForaDaFaixaRecusadoNaGravacao_data()
    {
        QTest::addColumn<double>("guardado");
        QTest::newRow("negativo") << -3.0;
        QTest::newRow("acima de cem") << 150.0;
    }
    void percentualForaDaFaixaRecusadoNaGravacao()
    {
        QFETCH(double, guardado);
        // The share goes straight into the table, bypassing the input box's limits.
        const int l = Titulares::linha(db(), fonograma, interprete, QStringLiteral("I"), guardado);
        // Marks every row with usuario OUTRO, so a save that wrote anything to the row would be
        // visible.
        Sql::run(db(), QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET usuario = 'OUTRO'"));
        abre();
        c<QAction>("actAlterar")->trigger();
        m_fx->dialogs().clear();
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Valor de percentual inválido !")});
        QCOMPARE(m_janela->estado(), Operacao::Alteracao);
        QCOMPARE(Titulares::pct(db(), l).toDouble(), guardado);
        // The row still has usuario OUTRO, so the refused save wrote nothing.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), QStringLiteral("usuario = 'OUTRO'")),
                 1);
    }

    // "Novo" starts from empty contract dates, whatever row was shown.
    void novoNaoHerdaDatasDeContrato()
    {
        TDmFonogramaTitular dm;
        FonogramaTitular licenciante;
        licenciante.idFonograma = fonograma;
        licenciante.idTitular = produtor;
        licenciante.idCategoria = dm.RetornaIdCategoria(QStringLiteral("PL"));
        licenciante.pct = 41.7;
        licenciante.iniContrato = QDate(2024, 3, 1);
        licenciante.fimContrato = QDate(2029, 2, 28);
        // A licensor row with both contract dates, shown first when the window opens.
        dm.Incluir(licenciante);
        TfrmFonogramaTitular* j = abre();
        QCOMPARE(c<TDateEditGMA>("edIniContrato")->data(), licenciante.iniContrato);
        c<QAction>("actIncluir")->trigger();
        QVERIFY(c<TDateEditGMA>("edIniContrato")->data().isNull());
        QVERIFY(c<TDateEditGMA>("edFimContrato")->data().isNull());
        m_escolhido = interprete;
        c<QPushButton>("btnLocalizaTitular")->click();
        escolheCategoria(j, QStringLiteral("I"));
        c<QAction>("actSalvar")->trigger();
        QVERIFY(m_fx->dialogs().texts().isEmpty());
        // ANA's new row was saved with both contract dates null.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"),
                                 QStringLiteral("id_titular = %1 AND dt_inicontrato IS NULL"
                                                " AND dt_fimcontrato IS NULL")
                                     .arg(interprete)),
                 1);
    }

    // A row deleted by another window meanwhile: the change and the removal
    // say so and write nothing.
    void linhaExcluidaPorOutraJanela_data()
    {
        QTest::addColumn<bool>("exclusao");
        QTest::newRow("alteração") << false;
        QTest::newRow("exclusão") << true;
    }
    void linhaExcluidaPorOutraJanela()
    {
        QFETCH(bool, exclusao);
        // The row the window opens on and then loses.
        const int l = Titulares::linha(db(), fonograma, interprete, QStringLiteral("I"), 41.7);
        abre();
        // The change or deletion starts first; the row is then deleted directly, behind the
        // window's back.
        c<QAction>(exclusao ? "actExclui" : "actAlterar")->trigger();
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular = :id"),
                 {{QStringLiteral(":id"), l}});
        m_fx->dialogs().clear();
        // A deletion asks for confirmation first, answered yes here, so its expected list starts
        // with the question.
        if (exclusao)
            m_fx->dialogs().answerNext(true);
        c<QAction>("actSalvar")->trigger();
        QStringList esperadas{QStringLiteral("Este registro foi excluído por outra janela ou estação.")};
        if (exclusao)
            esperadas.prepend(QStringLiteral("Confirma Exclusão ?"));
        QCOMPARE(m_fx->dialogs().texts(), esperadas);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb")), 0);
        // A change stays open so the user can cancel it.
        QCOMPARE(m_janela->estado(), exclusao ? Operacao::Nenhuma : Operacao::Alteracao);
    }

    // An instrument row removed meanwhile by another window: its change
    // says so and writes nothing.
    void instrumentoExcluidoPorOutraJanela()
    {
        // A musician row with one instrument, which the window edits.
        const int m = Titulares::linha(db(), fonograma, estrangeiroSemDocumento, QStringLiteral("MA"));
        Titulares::instrumento(db(), m, 51);
        TfrmFonogramaTitularInstru janela;
        janela.iId_FonogramaTitular = m;
        janela.id_fonograma = fonograma;
        janela.operacao = Operacao::Alteracao;
        janela.show();
        janela.fraIAEC1()->cmd_cad_altera->click();
        auto* instrumento = controle<TDblComboBoxText>(&janela, QStringLiteral("cbxInstrumento"));
        instrumento->setCurrentIndex(instrumento->findText(QStringLiteral("VIOLINO")));
        // Deletes every instrument row after editing has started.
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fono_titular_instru_tb"));
        m_fx->dialogs().clear();
        janela.fraIAEC1()->cmd_cad_grava->click();
        // The dialogs are joined, so the check only needs the message to appear somewhere in them.
        QVERIFY(m_fx->dialogs().texts().join(u'\n').contains(
            QStringLiteral("Este registro foi excluído por outra janela ou estação.")));
        // No instrument row was written back by the failed save.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 0);
    }
};

QTEST_MAIN(FrmFonogramaTitularTest)
#include "FrmFonogramaTitularTest.moc"
