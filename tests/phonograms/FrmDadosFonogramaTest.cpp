/*
 * Tests the phonogram data window TfrmDadosFonograma through its controls, its actions and the
 * database rows it leaves. The helper abre replaces the window's sub-window callbacks with fakes:
 * the holder window, when the test allows, swaps the producer row the window attaches for the
 * fixture's full set of holders. gravaNovo relies on that to save a complete new phonogram for the
 * tests that need one. Tests go through the Inclusao, Alteracao, Exclusao and Nenhuma states, the
 * negative temporary id of an unsaved phonogram, restores on Cancelar, and rows removed or refused
 * by other windows and temporary triggers. FonogramaCompleto::despejo snapshots all rows so a
 * restore can be compared whole.
 */
#include "phonograms/FrmDadosFonograma.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "FonogramaCompleto.h"
#include "Titulares.h"
#include "core/Clock.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "phonograms/DmFonogramaColetivo.h"
#include "registry/DmColetivo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Selects the item showing exactly texto. QVERIFY2 only returns from this helper, so a missing
// item records a failure while the calling test goes on.
void escolhe(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
}

} // namespace

class FrmDadosFonogramaTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // A control of the open phonogram window, by object name.
    template <typename T> T* c(const char* nome) const
    {
        // Looks in the window abre opened last; m_janela is a QPointer, so it reads null once that
        // window has been deleted.
        return controle<T>(m_janela.data(), QString::fromLatin1(nome));
    }
    // Reads the ISRC sequence counter from the parameter row.
    int seq() { return Sql::value(db(), QStringLiteral("SELECT seq_ISRC FROM ISRC_parametro_tb")).toInt(); }
    QString isrc(int id)
    {
        return Sql::value(db(), QStringLiteral("SELECT Cod_ISRC FROM ISRC_fonograma_tb WHERE id_fonograma = :id"),
                          {{QStringLiteral(":id"), id}})
            .toString();
    }
    int permanentes()
    {
        // Temporary phonograms have negative ids, so this counts only saved ones.
        return Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_fonograma > 0"));
    }

    // The window on `id` (0: a new phonogram); the holder window is a fake
    // that records what it got and attaches the fixture's holders.
    TfrmDadosFonograma* abre(int id)
    {
        // data() is null when the window is already gone, and deleting null does nothing. Deleting
        // without close() discards an unsaved new phonogram, as
        // fecharEditandoERecusadoEAJanelaQueSomeDescarta checks.
        delete m_janela.data(); // one phonogram window at a time
        m_janela = new TfrmDadosFonograma();
        // The id and the callbacks are set before m_fx->abre shows the window, because opening
        // with 0 already creates the temporary phonogram under a negative id.
        m_janela->fCodKemoMusico = FonogramaCompleto::codKemoMusico;
        m_janela->iId_Fonograma = id;
        m_janela->abreTitulares = [this](QWidget*, const AberturaTitulares& a) {
            // Each call is recorded even when nothing is attached, so tests can count the openings
            // and check what they carried.
            m_titulares.append(a);
            if (!m_completaNoTitular)
                return;
            // The user replaces the producer's row the window attached by the fixture's holders.
            Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :f"),
                     {{QStringLiteral(":f"), a.idFonograma}});
            FonogramaCompleto::completa(db(), a.idFonograma, m_pessoas);
        };
        // The collective and IAG windows do nothing here.
        m_janela->abreColetivo = [](QWidget*, int, Operacao) {};
        m_janela->abreDadosIAG = [](QWidget*, int, Operacao) {};
        return m_fx->abre(m_janela.data());
    }
    // Fills the inputs as a user would for a new own recording of work 5.
    void preenche(TfrmDadosFonograma* j)
    {
        // Work 5 exists in the fixture; btnBuscaObra looks it up so the window shows its title,
        // MINHA OBRA.
        controle<QLineEdit>(j, QStringLiteral("txtCodObra"))->setText(QStringLiteral("5"));
        controle<QToolButton>(j, QStringLiteral("btnBuscaObra"))->click();
        controle<TDateEditGMA>(j, QStringLiteral("txtDtGravacaoOriginal"))->setText(QStringLiteral("01/01/2020"));
        controle<TDateEditGMA>(j, QStringLiteral("txtDtLancamento"))->setText(QStringLiteral("01/02/2020"));
        controle<QLineEdit>(j, QStringLiteral("txtTmpDuracaoMin"))->setText(QStringLiteral("3"));
        controle<QLineEdit>(j, QStringLiteral("txtTmpDuracaoSeg"))->setText(QStringLiteral("25"));
        // Each item must be in its list; escolhe records a failure otherwise.
        escolhe(controle<TDblComboBoxText>(j, QStringLiteral("cbxGenero")), QStringLiteral("POP"));
        escolhe(controle<TDblComboBoxText>(j, QStringLiteral("cbxClassificacao")), QStringLiteral("NORMAL"));
        escolhe(controle<TDblComboBoxText>(j, QStringLiteral("cbxTipoMidia")), QStringLiteral("CD"));
        escolhe(controle<QComboBox>(j, QStringLiteral("cbxUsaIAG")), QStringLiteral("PARCIAL"));
    }
    // A new phonogram saved through the window; answers its id.
    int gravaNovo()
    {
        TfrmDadosFonograma* j = abre(0);
        preenche(j);
        // Yes, so the fake holder window attaches the fixture's holders before the save.
        m_fx->dialogs().answerNext(true); // the holder question
        c<QPushButton>("btnTitularesConexo")->click();
        c<QAction>("actSalvar")->trigger();
        const int id = j->iId_Fonograma;
        // A refused save leaves the window out of Nenhuma; its messages are logged to explain the
        // failure, and the id returned is then still the temporary one.
        if (j->operacao() != Operacao::Nenhuma)
            qWarning() << m_fx->dialogs().texts();
        // Cleared so the calling test's message checks start empty.
        m_fx->dialogs().clear();
        return id;
    }

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmDadosFonograma> m_janela;
    FonogramaCompleto::Pessoas m_pessoas;
    QList<AberturaTitulares> m_titulares;
    // False makes the fake holder window only record its call, leaving the rows as the window left
    // them.
    bool m_completaNoTitular = true;

private Q_SLOTS:
    void init()
    {
        // Frozen so the emission date and the ISRC year, 26, can be checked exactly.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        m_fx = std::make_unique<FixtureJanela>();
        // The people the fixture creates; they are the fake's holders and are used in row checks.
        m_pessoas = FonogramaCompleto::referencias(db());
        m_titulares.clear();
        m_completaNoTitular = true;
    }
    void cleanup()
    {
        m_fx.reset();
        Clock::reset();
    }

    void abrirComZeroComecaUmNovoFonograma()
    {
        TfrmDadosFonograma* j = abre(0);
        QCOMPARE(j->operacao(), Operacao::Inclusao);
        // A new phonogram gets a negative temporary id and already has its row under it.
        QVERIFY(j->iId_Fonograma < 0);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), j->iId_Fonograma), 1);
        QVERIFY(c<QRadioButton>("rdbGravPropria")->isChecked() && c<QRadioButton>("rdbGravPropria")->isEnabled());
        QVERIFY(c<QCheckBox>("ckbISRC")->isChecked());
        // An own recording always has its ISRC generated, so the box is ticked and locked and no
        // code can be typed.
        QVERIFY(!c<QCheckBox>("ckbISRC")->isEnabled());
        QVERIFY(!c<QLineEdit>("txtCodISRC")->isEnabled());
        QCOMPARE(j->isrcDigitado(), QString());
        QCOMPARE(c<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("NÃO"));
        QCOMPARE(c<TDblComboBoxText>("cbxPaisOrigem")->currentText(), QStringLiteral("BRASIL"));
        QCOMPARE(c<TDblComboBoxText>("cbxPaisPublicacao")->currentText(), QStringLiteral("BRASIL"));
        // The emission date defaults to the frozen clock's date.
        QCOMPARE(c<TDateEditGMA>("txtDatEmissaoGRA")->data(), QDate(2026, 6, 15));
        QVERIFY(c<QAction>("actSalvar")->isEnabled() && c<QAction>("actCancelar")->isEnabled());
        // While inserting, only Salvar and Cancelar are usable.
        QVERIFY(!c<QAction>("actAlterar")->isEnabled() && !c<QAction>("actExcluir")->isEnabled());
        QVERIFY(!c<QAction>("actFechar")->isEnabled() && !c<QAction>("actIncluir")->isEnabled());
        QVERIFY(!c<TDblComboBoxText>("cbxPacotes")->isEnabled() && !c<TDblComboBoxText>("cbxArranjos")->isEnabled() &&
                !c<TEditMaiusculo>("edtComplemento")->isEnabled());
        QVERIFY(!c<QPushButton>("btnDadosIAG")->isEnabled());
        capturaJanela(j, QStringLiteral("dados-do-fonograma-novo"));
    }

    void gravacaoPropriaOuDeTerceirosEAPerguntaDosTitulares()
    {
        TfrmDadosFonograma* j = abre(0);
        c<QRadioButton>("rdbGravTerceiros")->click();
        QVERIFY(c<QCheckBox>("ckbISRC")->isEnabled());
        QVERIFY(!c<QCheckBox>("ckbISRC")->isChecked());
        QVERIFY(c<QLineEdit>("txtCodISRC")->isEnabled());
        // The typed code is shown with dashes, but isrcDigitado answers it without them.
        c<QLineEdit>("txtCodISRC")->setText(QStringLiteral("USXYZ2000001"));
        QCOMPARE(c<QLineEdit>("txtCodISRC")->text(), QStringLiteral("US-XYZ-20-00001"));
        QCOMPARE(j->isrcDigitado(), QStringLiteral("USXYZ2000001"));
        // Going back to an own recording drops the typed code.
        c<QRadioButton>("rdbGravPropria")->click();
        QVERIFY(c<QCheckBox>("ckbISRC")->isChecked());
        QVERIFY(!c<QCheckBox>("ckbISRC")->isEnabled());
        QCOMPARE(j->isrcDigitado(), QString());

        // No: nothing changes and the holder window stays closed.
        m_completaNoTitular = false;
        c<QPushButton>("btnTitularesConexo")->click();
        // The only dialog is the question; with nothing queued it gets No, and the fake holder
        // window is never called.
        QCOMPARE(m_fx->dialogs().shown().size(), 1);
        QVERIFY(m_fx->dialogs().shown().at(0).question);
        QVERIFY(m_titulares.isEmpty());
        QVERIFY(c<QRadioButton>("rdbGravPropria")->isEnabled());
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), j->iId_Fonograma), 0);

        // Yes: the producer attached as PF under the temporary id, the kind fixed.
        m_fx->dialogs().clear();
        // m_completaNoTitular is still false, so the fake only records the call, and the one PF
        // row checked below is the one the window attached itself.
        m_fx->dialogs().answerNext(true);
        c<QPushButton>("btnTitularesConexo")->click();
        QCOMPARE(m_titulares.size(), 1);
        QCOMPARE(m_titulares.at(0).idFonograma, j->iId_Fonograma);
        QCOMPARE(m_titulares.at(0).operacao, Operacao::Inclusao);
        QVERIFY(m_titulares.at(0).gravPropria && m_titulares.at(0).geraIsrc);
        // Once holders are attached, the recording kind and the ISRC choice are locked.
        QVERIFY(!c<QRadioButton>("rdbGravPropria")->isEnabled() && !c<QRadioButton>("rdbGravTerceiros")->isEnabled() &&
                !c<QCheckBox>("ckbISRC")->isEnabled());
        QCOMPARE(
            Cadastro::conta(db(),
                            QStringLiteral("ISRC_fonograma_titular_tb FT JOIN ISRC_categoria_tb C"
                                           " ON C.id_categoria = FT.id_categoria"),
                            QStringLiteral("FT.id_fonograma = :f AND FT.id_titular = :t AND C.cod_categoria = 'PF'"),
                            {{QStringLiteral(":f"), j->iId_Fonograma}, {QStringLiteral(":t"), m_pessoas.produtor}}),
            1);
        capturaJanela(j, QStringLiteral("dados-do-fonograma-novo-com-titulares"));
        // Once answered, the question is not asked again.
        m_fx->dialogs().clear();
        // A third click goes straight to the holder window.
        c<QPushButton>("btnTitularesConexo")->click();
        QVERIFY(m_fx->dialogs().shown().isEmpty());
    }

    void umNovoFonogramaGravadoRecebeIdECodigo()
    {
        TfrmDadosFonograma* j = abre(0);
        const int tmp = j->iId_Fonograma;
        preenche(j);
        QCOMPARE(c<QLabel>("lblNmObra")->text(), QStringLiteral("MINHA OBRA"));
        m_fx->dialogs().answerNext(true);
        c<QPushButton>("btnTitularesConexo")->click();
        // Saving moves the rows from the temporary id to a new positive id.
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts().size(), 1); // only the holder question
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QVERIFY(j->iId_Fonograma > 0);
        // Country BR, registrant ABC, the year 26 from the frozen clock and sequence 00001; the
        // box shows it as BR-ABC-26-00001.
        QCOMPARE(isrc(j->iId_Fonograma), QStringLiteral("BRABC2600001"));
        QCOMPARE(c<QLineEdit>("txtCodISRC")->text(), QStringLiteral("BR-ABC-26-00001"));
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), tmp), 0);
        // The four holder rows the fake attached are now under the new id.
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), j->iId_Fonograma), 4);
        QCOMPARE(seq(), 0); // the counter lags the last issued designation by one
        QVERIFY(c<QAction>("actAlterar")->isEnabled() && c<QAction>("actExcluir")->isEnabled() &&
                c<QAction>("actFechar")->isEnabled());
        QVERIFY(!c<QAction>("actIncluir")->isEnabled() && !c<QAction>("actSalvar")->isEnabled());
        // After a save the window rests: data group disabled, Alterar, Excluir and Fechar usable.
        QVERIFY(!c<QGroupBox>("gbDadosFono")->isEnabled());
        capturaJanela(j, QStringLiteral("dados-do-fonograma-gravado"));

        // A second save takes 00002 and moves the counter to 1.
        const int segundo = gravaNovo();
        QCOMPARE(isrc(segundo), QStringLiteral("BRABC2600002"));
        QCOMPARE(seq(), 1);
    }

    void umaRegraQueFalhaDeixaInserindoECancelarNaoDeixaLinhas()
    {
        TfrmDadosFonograma* j = abre(0);
        const int tmp = j->iId_Fonograma;
        preenche(j);
        // Emptying the genre makes one of the save's rules fail.
        c<TDblComboBoxText>("cbxGenero")->setCurrentIndex(-1);
        c<TDblComboBoxText>("cbxGenero")->clearEditText();
        m_fx->dialogs().answerNext(true);
        c<QPushButton>("btnTitularesConexo")->click();
        c<QAction>("actSalvar")->trigger();
        QVERIFY(!m_fx->dialogs().texts().isEmpty());
        // A refused save keeps the same temporary id and its rows, so the user can correct the
        // data and save again.
        QCOMPARE(j->operacao(), Operacao::Inclusao);
        QCOMPARE(j->iId_Fonograma, tmp);
        QCOMPARE(permanentes(), 0);
        QVERIFY(FonogramaCompleto::linhasDoFonograma(db(), tmp) > 0);

        // Cancelar deletes the temporary phonogram's rows, instrument rows included, and lets the
        // window be closed.
        c<QAction>("actCancelar")->trigger();
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), tmp), 0);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 0);
        QCOMPARE(permanentes(), 0);
        QVERIFY(c<QAction>("actFechar")->isEnabled());
        QVERIFY(!c<QAction>("actAlterar")->isEnabled());
    }

    void umErroDoBancoAoGravarAvisaEContinuaInserindo()
    {
        TfrmDadosFonograma* j = abre(0);
        preenche(j);
        m_fx->dialogs().answerNext(true);
        c<QPushButton>("btnTitularesConexo")->click();
        // The trigger aborts any update whose new row has a positive id, so the save fails once it
        // writes under the permanent id.
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON ISRC_fonograma_tb"
                                      " WHEN NEW.id_fonograma > 0 BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        c<QAction>("actSalvar")->trigger();
        QVERIFY(m_fx->dialogs().texts().join(u'\n').contains(
            QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")));
        // None of the save stays: the window keeps its negative id and no saved phonogram exists.
        QCOMPARE(j->operacao(), Operacao::Inclusao);
        QVERIFY(j->iId_Fonograma < 0);
        QCOMPARE(permanentes(), 0);
    }

    void umaAlteracaoCanceladaVoltaComoEstava()
    {
        const int id = gravaNovo();
        // Snapshot of every row before the alteration, to compare with after Cancelar.
        const QString antes = FonogramaCompleto::despejo(db());
        TfrmDadosFonograma* j = abre(id);
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QCOMPARE(c<QLabel>("lblNmObra")->text(), QStringLiteral("MINHA OBRA"));
        c<QAction>("actAlterar")->trigger();
        QCOMPARE(j->operacao(), Operacao::Alteracao);
        QVERIFY(!c<QRadioButton>("rdbGravPropria")->isEnabled());
        capturaJanela(j, QStringLiteral("dados-do-fonograma-alterar"));
        // What the sub-windows might do meanwhile.
        Sql::run(db(),
                 QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :f AND id_titular = :t"),
                 {{QStringLiteral(":f"), id}, {QStringLiteral(":t"), m_pessoas.musico}});
        Sql::run(db(), QStringLiteral("DELETE FROM FONOGRAMA_COLETIVO"));
        Titulares::linha(db(), id, m_pessoas.outroInterprete, QStringLiteral("MA"), 5.0);
        // An unsaved edit in the window too; Cancelar must bring back the stored empty notes.
        c<TEditMaiusculo>("txtObs")->setText(QStringLiteral("NAO GRAVADA"));
        c<QAction>("actCancelar")->trigger();
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        // Cancelar puts every row back as it was before Alterar, undoing the direct deletes and
        // the insert above.
        QCOMPARE(FonogramaCompleto::despejo(db()), antes);
        QCOMPARE(c<TEditMaiusculo>("txtObs")->text(), QString());
    }

    // Opened, altered and saved untouched: the texts go back as stored, longer
    // than the boxes take when typed, the notes in lower case. (The catalogue
    // number is an upper-case column: the save keeps it so.)
    void abertoEGravadoSemMudarRegravaOMesmo()
    {
        const int id = gravaNovo();
        // 280 letters plus lower-case text, longer than the box takes when typed.
        const QString obs = QString(280, u'a') + QStringLiteral(" observação em minúsculas");
        const QString catalogo = QStringLiteral("CATÁLOGO NÚMERO VINTE E CINCO");
        Sql::run(
            db(),
            QStringLiteral("UPDATE ISRC_fonograma_tb SET obs = :obs, num_catalogo = :cat WHERE id_fonograma = :id"),
            {{QStringLiteral(":obs"), obs}, {QStringLiteral(":cat"), catalogo}, {QStringLiteral(":id"), id}});
        // Read before the window opens, so the whole stored record can be compared after the save.
        const FonogramaGravado antes = TDmDadosFonograma().Le(id);
        QCOMPARE(antes.dados.obs, obs);
        abre(id);
        c<QAction>("actAlterar")->trigger();
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList());
        QCOMPARE(m_janela->operacao(), Operacao::Nenhuma);
        const FonogramaGravado depois = TDmDadosFonograma().Le(id);
        QCOMPARE(depois.dados.obs, obs);
        QCOMPARE(depois.dados.numCatalogo, catalogo);
        // The whole record is unchanged, not only the two long texts.
        QVERIFY(depois == antes);
    }

    void osTresCaminhosDaExclusao()
    {
        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        c<QAction>("actExcluir")->trigger();
        QCOMPARE(j->operacao(), Operacao::Exclusao);
        // While deleting, Salvar asks for confirmation and Fechar is locked.
        QVERIFY(c<QAction>("actSalvar")->isEnabled() && !c<QAction>("actFechar")->isEnabled());
        // First path: Cancelar leaves the row in place.
        c<QAction>("actCancelar")->trigger();
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), id), 1);

        // Second path: with no answer queued the confirmation gets No, so the window stays in
        // Exclusao and the row stays.
        c<QAction>("actExcluir")->trigger();
        c<QAction>("actSalvar")->trigger(); // No
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Confirma Exclusão ?"));
        QCOMPARE(j->operacao(), Operacao::Exclusao);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), id), 1);

        // Third path: Yes deletes every row of the phonogram.
        m_fx->dialogs().answerNext(true);
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
        QVERIFY(!c<QAction>("actAlterar")->isEnabled() && !c<QAction>("actExcluir")->isEnabled());
        // Nothing left for the sub-windows to show.
        QVERIFY(!c<QPushButton>("btnTitularesConexo")->isEnabled() && !c<QPushButton>("btnColetivo")->isEnabled() &&
                !c<QPushButton>("btnDadosIAG")->isEnabled());
    }

    void fecharEditandoERecusadoEAJanelaQueSomeDescarta()
    {
        TfrmDadosFonograma* j = abre(0);
        const int tmp = j->iId_Fonograma;
        // Closing while inserting is refused with a message under the window's caption.
        QVERIFY(!j->close());
        QVERIFY(j->isVisible());
        QCOMPARE(m_fx->dialogs().lastText(),
                 QStringLiteral("Salve ou cancele a edição do Fonograma antes de fechar essa tela."));
        QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Dados do Fonograma"));
        // The program quitting destroys it without a close: the new phonogram goes.
        delete m_janela.data();
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), tmp), 0);

        j = abre(0);
        // After Cancelar the window rests and closing is allowed.
        c<QAction>("actCancelar")->trigger();
        QVERIFY(j->close());
    }

    // Another window deletes the phonogram while this one alters it; the user
    // attaches holders and saves: nothing is written, the holders attached
    // meanwhile go too, and the window has nothing left to act on.
    void umFonogramaExcluidoPorOutraJanelaNaoEGravado()
    {
        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        c<QAction>("actAlterar")->trigger();
        // A separate data module deletes the phonogram while the window is in Alteracao.
        TDmDadosFonograma(db()).Excluir(id);
        c<QPushButton>("btnTitularesConexo")->click(); // attaches holders under the deleted id
        QVERIFY(FonogramaCompleto::linhasDoFonograma(db(), id) > 0);
        // The save finds the phonogram gone: it shows only RegistroExcluido's message, writes
        // nothing, and removes the rows attached under the dead id, instrument rows included.
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{RegistroExcluido::mensagem()});
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 0);
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        // Only Fechar stays usable.
        for (const char* nome : {"actAlterar", "actExcluir", "actSalvar", "actCancelar"})
            QVERIFY2(!c<QAction>(nome)->isEnabled(), nome);
        for (const char* nome : {"btnTitularesConexo", "btnColetivo", "btnDadosIAG"})
            QVERIFY2(!c<QPushButton>(nome)->isEnabled(), nome);
        QVERIFY(c<QAction>("actFechar")->isEnabled());
        capturaJanela(j, QStringLiteral("dados-do-fonograma-excluido-por-outra-janela"));
        QVERIFY(j->close());
    }

    // A stale list row opens a phonogram that is gone; one deleted while the
    // window rests is refused by Alterar and by Excluir.
    void umFonogramaQueNaoExisteMaisNaoSeAbreParaEdicao()
    {
        const int excluido = gravaNovo();
        TDmDadosFonograma(db()).Excluir(excluido);
        // Opening a deleted id shows the message and leaves nothing to alter, delete or attach to.
        abre(excluido);
        QCOMPARE(m_fx->dialogs().texts(), QStringList{RegistroExcluido::mensagem()});
        QVERIFY(!c<QAction>("actAlterar")->isEnabled() && !c<QAction>("actExcluir")->isEnabled());
        QVERIFY(!c<QPushButton>("btnTitularesConexo")->isEnabled() && !c<QPushButton>("btnColetivo")->isEnabled());

        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        TDmDadosFonograma(db()).Excluir(id);
        // Alterar checks that the row exists and refuses, staying in Nenhuma and removing what was
        // left under the id.
        c<QAction>("actAlterar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{RegistroExcluido::mensagem()});
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
        QVERIFY(!c<QAction>("actAlterar")->isEnabled());

        const int outro = gravaNovo();
        j = abre(outro);
        // Excluir is accepted while the row still exists; the deletion happens between it and the
        // confirmation.
        c<QAction>("actExcluir")->trigger();
        TDmDadosFonograma(db()).Excluir(outro);
        m_fx->dialogs().answerNext(true);
        c<QAction>("actSalvar")->trigger();
        // Both the confirmation and the message that the phonogram is gone are shown, in that
        // order.
        QCOMPARE(m_fx->dialogs().texts(),
                 (QStringList{QStringLiteral("Confirma Exclusão ?"), RegistroExcluido::mensagem()}));
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        QVERIFY(!c<QAction>("actAlterar")->isEnabled() && !c<QAction>("actExcluir")->isEnabled());
        QVERIFY(j->close());
    }

    // Gênero, Classificação and Tipo Mídia take typing, but only an item of
    // their list is stored: any case, any accents; other text is refused by
    // the list's own rule.
    void listasObrigatoriasAceitamSoSeusItens_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("colunaId");
        QTest::addColumn<int>("gravado");
        // An empty message marks text that must be accepted; gravado is the id the column holds
        // after the save, 1 where the save is refused and preenche's choice stays stored.
        QTest::newRow("gênero desconhecido") << u"cbxGenero"_s << u"ROCK"_s << u"Gênero do Fonograma obrigatório !"_s
                                             << u"id_genero"_s << 1;
        QTest::newRow("classificação desconhecida")
            << u"cbxClassificacao"_s << u"REMIX"_s << u"Classificação do Fonograma obrigatória !"_s
            << u"id_tipo_fonograma"_s << 1;
        QTest::newRow("mídia desconhecida") << u"cbxTipoMidia"_s << u"VINIL"_s
                                            << u"Tipo de Mídia do Fonograma obrigatório !"_s << u"id_tipo_midia"_s << 1;
        QTest::newRow("gênero sem acentos nem maiúsculas")
            << u"cbxGenero"_s << u"sertanejo universitario"_s << QString() << u"id_genero"_s << 2;
        QTest::newRow("mídia em minúsculas") << u"cbxTipoMidia"_s << u"dvd áudio"_s << QString() << u"id_tipo_midia"_s
                                             << 2;
    }
    void listasObrigatoriasAceitamSoSeusItens()
    {
        QFETCH(QString, combo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, colunaId);
        QFETCH(int, gravado);
        // A second genre and medium, id 2, with accents and upper case, which the typed text has
        // to match.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_genero_tb (id_genero, nome) VALUES (2, 'SERTANEJO UNIVERSITÁRIO')"));
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_tipo_midia_tb (id_tipo_midia, dsc_tipo_midia, dt_inclusao) VALUES (2, 'DVD ÁUDIO', '2025-01-01')"));
        const int id = gravaNovo();
        const QString antes = FonogramaCompleto::despejo(db());
        TfrmDadosFonograma* j = abre(id);
        c<QAction>("actAlterar")->trigger();
        auto* caixa = controle<TDblComboBoxText>(j, combo);
        // No item is selected, only text, so the save must match the text against the list itself.
        caixa->setCurrentIndex(-1);
        caixa->setEditText(digitado);
        QCOMPARE(caixa->currentText(), digitado);
        c<QAction>("actSalvar")->trigger();
        // Read right after the save so both branches can check the stored id.
        const QVariant id_gravado =
            Sql::value(db(), QStringLiteral("SELECT %1 FROM ISRC_fonograma_tb WHERE id_fonograma = :id").arg(colunaId),
                       {{QStringLiteral(":id"), id}});
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_fx->dialogs().texts(), QStringList{mensagem});
            QCOMPARE(j->operacao(), Operacao::Alteracao);
            QCOMPARE(FonogramaCompleto::despejo(db()), antes);
            // Leaves Alteracao so the window ends at rest.
            c<QAction>("actCancelar")->trigger();
        } else {
            QCOMPARE(m_fx->dialogs().texts(), QStringList());
            QCOMPARE(j->operacao(), Operacao::Nenhuma);
        }
        QCOMPARE(id_gravado.toInt(), gravado);
    }

    // Each box takes what its column holds: GRA eight digits, the duration two
    // digits each, the complement fifty characters. A stored value that does
    // not fit is shown whole and saved back as it is.
    void caixasLimitadasAoQueOArquivoLeva()
    {
        abre(0);
        auto* gra = c<QLineEdit>("txtCodGRA");
        // digita types key by key: letters and the dash are refused and only 8 digits fit, so of
        // 12345678901 the first 8 remain.
        digita(gra, QStringLiteral("12AB-345678901"));
        QCOMPARE(gra->text(), QStringLiteral("12345678"));
        for (const char* nome : {"txtTmpDuracaoMin", "txtTmpDuracaoSeg"}) {
            auto* duracao = c<QLineEdit>(nome);
            duracao->clear();
            // The minus is refused and two digits fit: -1234 becomes 12.
            digita(duracao, QStringLiteral("-1234"));
            QCOMPARE(duracao->text(), QStringLiteral("12"));
        }
        // TRILHA with OUTROS enables the complement box, as combosDependentes checks.
        escolhe(c<TDblComboBoxText>("cbxClassificacao"), QStringLiteral("TRILHA"));
        escolhe(c<TDblComboBoxText>("cbxArranjos"), QStringLiteral("OUTROS"));
        digita(c<TEditMaiusculo>("edtComplemento"), QString(60, u'x'));
        // 60 typed letters become 50, in upper case.
        QCOMPARE(c<TEditMaiusculo>("edtComplemento")->text(), QString(50, u'X'));
        c<QAction>("actCancelar")->trigger();

        const int id = gravaNovo();
        const QString complemento = QString(55, u'C');
        // Stored values longer or larger than the boxes take when typed.
        Sql::run(db(),
                 QStringLiteral("UPDATE ISRC_fonograma_tb SET cod_GRA = '123456789012345', tmp_duracao_min = 150,"
                                " tmp_duracao_seg = 999, id_tipo_fonograma = 2, cod_arranjo = 2,"
                                " dsc_complemento_arranjo = :c WHERE id_fonograma = :id"),
                 {{QStringLiteral(":c"), complemento}, {QStringLiteral(":id"), id}});
        const FonogramaGravado antes = TDmDadosFonograma().Le(id);
        abre(id);
        QCOMPARE(c<QLineEdit>("txtCodGRA")->text(), QStringLiteral("123456789012345"));
        QCOMPARE(c<QLineEdit>("txtTmpDuracaoMin")->text(), QStringLiteral("150"));
        QCOMPARE(c<QLineEdit>("txtTmpDuracaoSeg")->text(), QStringLiteral("999"));
        QCOMPARE(c<TEditMaiusculo>("edtComplemento")->text(), complemento);
        c<QAction>("actAlterar")->trigger();
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList());
        // Saving without edits writes the oversized values back unchanged.
        QVERIFY(TDmDadosFonograma().Le(id) == antes);

        // Erasing part of a stored value that does not fit is still possible.
        c<QAction>("actAlterar")->trigger();
        gra = c<QLineEdit>("txtCodGRA");
        gra->setFocus();
        // Cursor at the end, so Backspace removes the last digit.
        gra->end(false);
        QTest::keyClick(gra, Qt::Key_Backspace);
        QCOMPARE(gra->text(), QStringLiteral("12345678901234"));
        // A further key is not taken: the text stays at 14 characters, over the limit of 8.
        QTest::keyClick(gra, Qt::Key_A);
        QCOMPARE(gra->text(), QStringLiteral("12345678901234"));
        c<QAction>("actCancelar")->trigger();
    }

    // The emission date is the program's: no typing, also while altering.
    void aDataDeEmissaoNaoSeDigita()
    {
        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        c<QAction>("actAlterar")->trigger();
        auto* emissao = c<TDateEditGMA>("txtDatEmissaoGRA");
        // Read-only even in Alteracao, so the typed date is ignored.
        QVERIFY(emissao->isReadOnly());
        emissao->setFocus();
        emissao->selectAll();
        digita(emissao, QStringLiteral("01012020"));
        QCOMPARE(emissao->data(), QDate(2026, 6, 15));
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList());
        // The stored emission date stays the frozen clock's.
        QCOMPARE(TDmDadosFonograma().Le(id).dados.emissao, QDate(2026, 6, 15));
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
    }

    // A stored "Usa IAG" that is none of N, P and T selects nothing, so the
    // save asks for it instead of writing "N".
    void usaIagDesconhecidoNaoViraNao()
    {
        const int id = gravaNovo();
        Sql::run(db(), QStringLiteral("UPDATE ISRC_fonograma_tb SET tip_iag = 'X' WHERE id_fonograma = :id"),
                 {{QStringLiteral(":id"), id}});
        TfrmDadosFonograma* j = abre(id);
        // An unknown stored value selects no item.
        QCOMPARE(c<QComboBox>("cbxUsaIAG")->currentIndex(), -1);
        c<QAction>("actAlterar")->trigger();
        c<QAction>("actSalvar")->trigger();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Informe se o Fonograma Usa IAG!")});
        QCOMPARE(j->operacao(), Operacao::Alteracao);
        // The refused save leaves 'X' in the column.
        QCOMPARE(Sql::value(db(), QStringLiteral("SELECT tip_iag FROM ISRC_fonograma_tb WHERE id_fonograma = :id"),
                            {{QStringLiteral(":id"), id}})
                     .toString(),
                 QStringLiteral("X"));
        c<QAction>("actCancelar")->trigger();
    }

    // During an alteration the user dissociates the collective and another
    // window deletes it; Cancelar brings back everything else, says what it
    // could not, and lets the user out.
    void cancelarComColetivoExcluidoRestauraORestoESai()
    {
        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        c<QAction>("actAlterar")->trigger();
        // Direct calls do what other windows could: dissociate the collective, then delete it.
        TDmFonogramaColetivo(db()).Desassocia(id, m_pessoas.coletivo);
        QVERIFY(TDmColetivo(db()).Excluir(m_pessoas.coletivo));
        c<QAction>("actCancelar")->trigger();
        const QStringList textos = m_fx->dialogs().texts();
        QCOMPARE(textos.size(), 1);
        // One message, naming the collective A BANDA that could not come back.
        QVERIFY2(textos.at(0).contains(QStringLiteral("A BANDA")), qPrintable(textos.at(0)));
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        // The link to the deleted collective is not restored.
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("FONOGRAMA_COLETIVO"), id), 0);
        // The member comes back as an interpreter of no collective; the others as they were.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"),
                                 QStringLiteral("id_fonograma = :f AND id_titular = :t AND id_coletivo IS NULL"),
                                 {{QStringLiteral(":f"), id}, {QStringLiteral(":t"), m_pessoas.outroInterprete}}),
                 1);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), id), 4);
        // No holder row anywhere still points at a collective.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), QStringLiteral("id_coletivo IS NOT NULL")), 0);
        QVERIFY(j->close());
    }

    // A restore the database refuses leaves the rows as the alteration left
    // them, says so, and still ends the alteration.
    void cancelarCujaRestauracaoFalhaAindaSai()
    {
        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        c<QAction>("actAlterar")->trigger();
        Sql::run(db(),
                 QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :f AND id_titular = :t"),
                 {{QStringLiteral(":f"), id}, {QStringLiteral(":t"), m_pessoas.interprete}});
        const QString alterado = FonogramaCompleto::despejo(db());
        // The restore re-inserts instrument rows, so this trigger makes it fail partway.
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER falha AFTER INSERT ON ISRC_fono_titular_instru_tb"
                                      " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        c<QAction>("actCancelar")->trigger();
        QVERIFY(m_fx->dialogs().texts().join(u'\n').contains(QStringLiteral("recusado")));
        QCOMPARE(j->operacao(), Operacao::Nenhuma);
        // Nothing the failed restore wrote stays; the rows match the altered snapshot.
        QCOMPARE(FonogramaCompleto::despejo(db()), alterado);
        QVERIFY(j->close());
    }

    void combosDependentes()
    {
        abre(0);
        // BIBLIOTECA enables the packages only; TRILHA enables the arrangements only.
        escolhe(c<TDblComboBoxText>("cbxClassificacao"), QStringLiteral("BIBLIOTECA"));
        QVERIFY(c<TDblComboBoxText>("cbxPacotes")->isEnabled());
        QVERIFY(!c<TDblComboBoxText>("cbxArranjos")->isEnabled());
        escolhe(c<TDblComboBoxText>("cbxPacotes"), QStringLiteral("PACOTE UM"));
        // Leaving BIBLIOTECA disables the package box and clears its choice.
        escolhe(c<TDblComboBoxText>("cbxClassificacao"), QStringLiteral("NORMAL"));
        QVERIFY(!c<TDblComboBoxText>("cbxPacotes")->isEnabled());
        QCOMPARE(c<TDblComboBoxText>("cbxPacotes")->currentText(), QString());

        escolhe(c<TDblComboBoxText>("cbxClassificacao"), QStringLiteral("TRILHA"));
        QVERIFY(c<TDblComboBoxText>("cbxArranjos")->isEnabled());
        QVERIFY(!c<TEditMaiusculo>("edtComplemento")->isEnabled());
        escolhe(c<TDblComboBoxText>("cbxArranjos"), QStringLiteral("OUTROS"));
        // OUTROS is the arrangement that enables the complement; another choice disables and
        // empties it.
        QVERIFY(c<TEditMaiusculo>("edtComplemento")->isEnabled());
        c<TEditMaiusculo>("edtComplemento")->setText(QStringLiteral("GAITA"));
        escolhe(c<TDblComboBoxText>("cbxArranjos"), QStringLiteral("ORQUESTRA"));
        QVERIFY(!c<TEditMaiusculo>("edtComplemento")->isEnabled());
        QCOMPARE(c<TEditMaiusculo>("edtComplemento")->text(), QString());
        // Typing is refused; Delete empties the box.
        QTest::keyClick(c<TDblComboBoxText>("cbxArranjos"), Qt::Key_O);
        QCOMPARE(c<TDblComboBoxText>("cbxArranjos")->currentText(), QStringLiteral("ORQUESTRA"));
        QTest::keyClick(c<TDblComboBoxText>("cbxArranjos"), Qt::Key_Delete);
        QCOMPARE(c<TDblComboBoxText>("cbxArranjos")->currentText(), QString());

        escolhe(c<QComboBox>("cbxUsaIAG"), QStringLiteral("TOTAL"));
        QVERIFY(c<QPushButton>("btnDadosIAG")->isEnabled());
        escolhe(c<QComboBox>("cbxUsaIAG"), QStringLiteral("NÃO"));
        QVERIFY(!c<QPushButton>("btnDadosIAG")->isEnabled());

        escolhe(c<TDblComboBoxText>("cbxAgregadora"), QStringLiteral("AGREG AMBOS"));
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is invoked by hand to run the window's handler.
        QMetaObject::invokeMethod(c<TDblComboBoxText>("cbxAgregadora"), "activated",
                                  Q_ARG(int, c<TDblComboBoxText>("cbxAgregadora")->currentIndex()));
        QCOMPARE(c<QLabel>("lblNacionalidade")->text(), QStringLiteral("ISRC para Fonograma Nacional ou Estrangeiro"));
        escolhe(c<TDblComboBoxText>("cbxAgregadora"), QStringLiteral("AGREG EST"));
        QMetaObject::invokeMethod(c<TDblComboBoxText>("cbxAgregadora"), "activated",
                                  Q_ARG(int, c<TDblComboBoxText>("cbxAgregadora")->currentIndex()));
        QCOMPARE(c<QLabel>("lblNacionalidade")->text(), QStringLiteral("ISRC para Fonograma ESTRANGEIRO"));

        // Ticking simultaneous publication marks Label12 with an asterisk.
        c<QCheckBox>("ckbPublicacaoSimultanea")->setChecked(true);
        QCOMPARE(c<QLabel>("Label12")->text(), QStringLiteral("Publicação *"));
    }

    void codigoDaObraEDoPoutPourrit_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("ficou");
        QTest::addColumn<QString>("titulo");
        // ficou is what the code box should keep: letters stay so they can be corrected, while a
        // code with no work is cleared.
        QTest::newRow("letras") << u"ABC"_s << u"Digite apenas números!"_s << u"ABC"_s << u""_s;
        QTest::newRow("inexistente") << u"999"_s << u"Obra não encontrada!"_s << u""_s << u""_s;
        // Work 6 is deleted, so it counts as not found.
        QTest::newRow("excluida") << u"6"_s << u"Obra não encontrada!"_s << u""_s << u""_s;
        QTest::newRow("vazio") << u""_s << u"Digite o código da obra!"_s << u""_s << u""_s;
        QTest::newRow("valida") << u"5"_s << u""_s << u"5"_s << u"MINHA OBRA"_s;
    }
    void codigoDaObraEDoPoutPourrit()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, ficou);
        QFETCH(QString, titulo);
        abre(0);
        // Medley 7 is loaded first, so the last check shows whether the work lookup cleared it.
        c<QLineEdit>("txtCodPoutPorrit")->setText(QStringLiteral("7"));
        c<QToolButton>("btnBuscaPoutPorrit")->click();
        QCOMPARE(c<QLabel>("lblNmPoutPorrit")->text(), QStringLiteral("MEU POUT"));
        c<QLineEdit>("txtCodObra")->setText(codigo);
        c<QToolButton>("btnBuscaObra")->click();
        QCOMPARE(m_fx->dialogs().lastText(), mensagem);
        QCOMPARE(c<QLineEdit>("txtCodObra")->text(), ficou);
        QCOMPARE(c<QLabel>("lblNmObra")->text(), titulo);
        // A valid work clears the medley; a refused one leaves it.
        QCOMPARE(c<QLineEdit>("txtCodPoutPorrit")->text().isEmpty(), !titulo.isEmpty());
    }

    void oPickerDeObraPreencheEValida()
    {
        TfrmDadosFonograma* j = abre(0);
        // escolheObra replaces the work picker; its answer is the chosen work's code, which is
        // then looked up as if typed.
        j->escolheObra = [](QWidget*) { return 5; };
        c<QToolButton>("btnLocalizaObra")->click();
        QCOMPARE(c<QLineEdit>("txtCodObra")->text(), QStringLiteral("5"));
        QCOMPARE(c<QLabel>("lblNmObra")->text(), QStringLiteral("MINHA OBRA"));
        // 0 means nothing chosen: code and title are both cleared.
        j->escolheObra = [](QWidget*) { return 0; };
        c<QToolButton>("btnLocalizaObra")->click();
        QCOMPARE(c<QLineEdit>("txtCodObra")->text(), QString());
        QCOMPARE(c<QLabel>("lblNmObra")->text(), QString());
    }
};

QTEST_MAIN(FrmDadosFonogramaTest)
#include "FrmDadosFonogramaTest.moc"
