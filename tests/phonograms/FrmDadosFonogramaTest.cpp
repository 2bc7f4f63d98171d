#include "phonograms/FrmDadosFonograma.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FonogramaCompleto.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "Titulares.h"
#include "core/Clock.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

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
    QSqlDatabase db() { return m_banco->db(); }
    int seq() { return Sql::value(db(), QStringLiteral("SELECT seq_ISRC FROM ISRC_parametro_tb")).toInt(); }
    QString isrc(int id)
    {
        return Sql::value(db(), QStringLiteral("SELECT Cod_ISRC FROM ISRC_fonograma_tb WHERE id_fonograma = :id"),
                          {{QStringLiteral(":id"), id}})
            .toString();
    }
    int permanentes()
    {
        return Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_fonograma > 0"));
    }

    // The window on `id` (0: a new phonogram); the holder window is a fake
    // that records what it got and attaches the fixture's holders.
    TfrmDadosFonograma* abre(int id)
    {
        m_janela = std::make_unique<TfrmDadosFonograma>();
        m_janela->fCodKemoMusico = FonogramaCompleto::codKemoMusico;
        m_janela->iId_Fonograma = id;
        m_janela->abreTitulares = [this](QWidget*, const AberturaTitulares& a) {
            m_titulares.append(a);
            if (!m_completaNoTitular)
                return;
            // The user replaces the producer's row the window attached by the fixture's holders.
            Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :f"),
                     {{QStringLiteral(":f"), a.idFonograma}});
            FonogramaCompleto::completa(db(), a.idFonograma, m_pessoas);
        };
        m_janela->abreColetivo = [](QWidget*, int, const QString&) {};
        m_janela->abreDadosIAG = [](QWidget*, int, const QString&) {};
        m_janela->show();
        return m_janela.get();
    }
    // Fills the inputs as a user would for a new own recording of work 5.
    void preenche(TfrmDadosFonograma* j)
    {
        j->txtCodObra->setText(QStringLiteral("5"));
        j->btnBuscaObra->click();
        j->txtDtGravacaoOriginal->setText(QStringLiteral("01/01/2020"));
        j->txtDtLancamento->setText(QStringLiteral("01/02/2020"));
        j->txtTmpDuracaoMin->setText(QStringLiteral("3"));
        j->txtTmpDuracaoSeg->setText(QStringLiteral("25"));
        escolhe(j->cbxGenero, QStringLiteral("POP"));
        escolhe(j->cbxClassificacao, QStringLiteral("NORMAL"));
        escolhe(j->cbxTipoMidia, QStringLiteral("CD"));
        escolhe(j->cbxUsaIAG, QStringLiteral("PARCIAL"));
    }
    // A new phonogram saved through the window; answers its id.
    int gravaNovo()
    {
        TfrmDadosFonograma* j = abre(0);
        preenche(j);
        m_dialogos->answerNext(true); // the holder question
        j->btnTitularesConexo->click();
        j->actSalvar->trigger();
        const int id = j->iId_Fonograma;
        if (j->operacao() != u"P")
            qWarning() << m_dialogos->texts();
        m_dialogos->clear();
        return id;
    }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogos;
    std::unique_ptr<TfrmDadosFonograma> m_janela;
    FonogramaCompleto::Pessoas m_pessoas;
    QList<AberturaTitulares> m_titulares;
    bool m_completaNoTitular = true;

private Q_SLOTS:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        m_banco = std::make_unique<TempDatabase>();
        m_dialogos = std::make_unique<ScriptedDialogs>();
        m_pessoas = FonogramaCompleto::referencias(db());
        m_titulares.clear();
        m_completaNoTitular = true;
    }
    void cleanup()
    {
        m_janela.reset();
        m_dialogos.reset();
        m_banco.reset();
        Clock::reset();
    }

    void abrirComZeroComecaUmNovoFonograma()
    {
        TfrmDadosFonograma* j = abre(0);
        QCOMPARE(j->operacao(), QStringLiteral("I"));
        QVERIFY(j->iId_Fonograma < 0);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), j->iId_Fonograma), 1);
        QVERIFY(j->rdbGravPropria->isChecked() && j->rdbGravPropria->isEnabled());
        QVERIFY(j->ckbISRC->isChecked());
        QVERIFY(!j->ckbISRC->isEnabled());
        QVERIFY(!j->txtCodISRC->isEnabled());
        QCOMPARE(j->isrcDigitado(), QString());
        QCOMPARE(j->cbxUsaIAG->currentText(), QStringLiteral("NÃO"));
        QCOMPARE(j->cbxPaisOrigem->currentText(), QStringLiteral("BRASIL"));
        QCOMPARE(j->cbxPaisPublicacao->currentText(), QStringLiteral("BRASIL"));
        QCOMPARE(j->txtDatEmissaoGRA->data(), QDate(2026, 6, 15));
        QVERIFY(j->actSalvar->isEnabled() && j->actCancelar->isEnabled());
        QVERIFY(!j->actAlterar->isEnabled() && !j->actExcluir->isEnabled());
        QVERIFY(!j->actFechar->isEnabled() && !j->actIncluir->isEnabled());
        QVERIFY(!j->cbxPacotes->isEnabled() && !j->cbxArranjos->isEnabled() && !j->edtComplemento->isEnabled());
        QVERIFY(!j->btnDadosIAG->isEnabled());
        capturaJanela(j, QStringLiteral("dados-do-fonograma-novo"));
    }

    void gravacaoPropriaOuDeTerceirosEAPerguntaDosTitulares()
    {
        TfrmDadosFonograma* j = abre(0);
        j->rdbGravTerceiros->click();
        QVERIFY(j->ckbISRC->isEnabled());
        QVERIFY(!j->ckbISRC->isChecked());
        QVERIFY(j->txtCodISRC->isEnabled());
        j->txtCodISRC->setText(QStringLiteral("USXYZ2000001"));
        QCOMPARE(j->txtCodISRC->text(), QStringLiteral("US-XYZ-20-00001"));
        QCOMPARE(j->isrcDigitado(), QStringLiteral("USXYZ2000001"));
        j->rdbGravPropria->click();
        QVERIFY(j->ckbISRC->isChecked());
        QVERIFY(!j->ckbISRC->isEnabled());
        QCOMPARE(j->isrcDigitado(), QString());

        // No: nothing changes and the holder window stays closed.
        m_completaNoTitular = false;
        j->btnTitularesConexo->click();
        QCOMPARE(m_dialogos->shown().size(), 1);
        QVERIFY(m_dialogos->shown().at(0).question);
        QVERIFY(m_titulares.isEmpty());
        QVERIFY(j->rdbGravPropria->isEnabled());
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), j->iId_Fonograma), 0);

        // Yes: the producer attached as PF under the temporary id, the kind fixed.
        m_dialogos->clear();
        m_dialogos->answerNext(true);
        j->btnTitularesConexo->click();
        QCOMPARE(m_titulares.size(), 1);
        QCOMPARE(m_titulares.at(0).idFonograma, j->iId_Fonograma);
        QCOMPARE(m_titulares.at(0).operacao, QStringLiteral("I"));
        QVERIFY(m_titulares.at(0).gravPropria && m_titulares.at(0).geraIsrc);
        QVERIFY(!j->rdbGravPropria->isEnabled() && !j->rdbGravTerceiros->isEnabled() && !j->ckbISRC->isEnabled());
        QCOMPARE(
            Cadastro::conta(db(),
                            QStringLiteral("ISRC_fonograma_titular_tb FT JOIN ISRC_categoria_tb C"
                                           " ON C.id_categoria = FT.id_categoria"),
                            QStringLiteral("FT.id_fonograma = :f AND FT.id_titular = :t AND C.cod_categoria = 'PF'"),
                            {{QStringLiteral(":f"), j->iId_Fonograma}, {QStringLiteral(":t"), m_pessoas.produtor}}),
            1);
        // Once answered, the question is not asked again.
        m_dialogos->clear();
        j->btnTitularesConexo->click();
        QVERIFY(m_dialogos->shown().isEmpty());
    }

    void umNovoFonogramaGravadoRecebeIdECodigo()
    {
        TfrmDadosFonograma* j = abre(0);
        const int tmp = j->iId_Fonograma;
        preenche(j);
        QCOMPARE(j->lblNmObra->text(), QStringLiteral("MINHA OBRA"));
        m_dialogos->answerNext(true);
        j->btnTitularesConexo->click();
        j->actSalvar->trigger();
        QCOMPARE(m_dialogos->texts().size(), 1); // only the holder question
        QCOMPARE(j->operacao(), QStringLiteral("P"));
        QVERIFY(j->iId_Fonograma > 0);
        QCOMPARE(isrc(j->iId_Fonograma), QStringLiteral("BRABC2600001"));
        QCOMPARE(j->txtCodISRC->text(), QStringLiteral("BR-ABC-26-00001"));
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), tmp), 0);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), j->iId_Fonograma), 4);
        QCOMPARE(seq(), 0); // the counter lags the last issued designation by one
        QVERIFY(j->actAlterar->isEnabled() && j->actExcluir->isEnabled() && j->actFechar->isEnabled());
        QVERIFY(!j->actIncluir->isEnabled() && !j->actSalvar->isEnabled());
        QVERIFY(!j->gbDadosFono->isEnabled());
        capturaJanela(j, QStringLiteral("dados-do-fonograma-gravado"));

        const int segundo = gravaNovo();
        QCOMPARE(isrc(segundo), QStringLiteral("BRABC2600002"));
        QCOMPARE(seq(), 1);
    }

    void umaRegraQueFalhaDeixaInserindoECancelarNaoDeixaLinhas()
    {
        TfrmDadosFonograma* j = abre(0);
        const int tmp = j->iId_Fonograma;
        preenche(j);
        j->cbxGenero->setCurrentIndex(-1);
        j->cbxGenero->clearEditText();
        m_dialogos->answerNext(true);
        j->btnTitularesConexo->click();
        j->actSalvar->trigger();
        QVERIFY(!m_dialogos->texts().isEmpty());
        QCOMPARE(j->operacao(), QStringLiteral("I"));
        QCOMPARE(j->iId_Fonograma, tmp);
        QCOMPARE(permanentes(), 0);
        QVERIFY(FonogramaCompleto::linhasDoFonograma(db(), tmp) > 0);

        j->actCancelar->trigger();
        QCOMPARE(j->operacao(), QStringLiteral("P"));
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), tmp), 0);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 0);
        QCOMPARE(permanentes(), 0);
        QVERIFY(j->actFechar->isEnabled());
        QVERIFY(!j->actAlterar->isEnabled());
    }

    void umErroDoBancoAoGravarAvisaEContinuaInserindo()
    {
        TfrmDadosFonograma* j = abre(0);
        preenche(j);
        m_dialogos->answerNext(true);
        j->btnTitularesConexo->click();
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON ISRC_fonograma_tb"
                                      " WHEN NEW.id_fonograma > 0 BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        j->actSalvar->trigger();
        QVERIFY(m_dialogos->texts().join(u'\n').contains(
            QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")));
        QCOMPARE(j->operacao(), QStringLiteral("I"));
        QVERIFY(j->iId_Fonograma < 0);
        QCOMPARE(permanentes(), 0);
    }

    void umaAlteracaoCanceladaVoltaComoEstava()
    {
        const int id = gravaNovo();
        const QString antes = FonogramaCompleto::despejo(db());
        TfrmDadosFonograma* j = abre(id);
        QCOMPARE(j->operacao(), QStringLiteral("P"));
        QCOMPARE(j->lblNmObra->text(), QStringLiteral("MINHA OBRA"));
        j->actAlterar->trigger();
        QCOMPARE(j->operacao(), QStringLiteral("A"));
        QVERIFY(!j->rdbGravPropria->isEnabled());
        // What the sub-windows might do meanwhile.
        Sql::run(db(),
                 QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :f AND id_titular = :t"),
                 {{QStringLiteral(":f"), id}, {QStringLiteral(":t"), m_pessoas.musico}});
        Sql::run(db(), QStringLiteral("DELETE FROM FONOGRAMA_COLETIVO"));
        Titulares::linha(db(), id, m_pessoas.outroInterprete, QStringLiteral("MA"), 5.0);
        j->txtObs->setText(QStringLiteral("NAO GRAVADA"));
        j->actCancelar->trigger();
        QCOMPARE(j->operacao(), QStringLiteral("P"));
        QCOMPARE(FonogramaCompleto::despejo(db()), antes);
        QCOMPARE(j->txtObs->text(), QString());
    }

    void osTresCaminhosDaExclusao()
    {
        const int id = gravaNovo();
        TfrmDadosFonograma* j = abre(id);
        j->actExcluir->trigger();
        QCOMPARE(j->operacao(), QStringLiteral("E"));
        QVERIFY(j->actSalvar->isEnabled() && !j->actFechar->isEnabled());
        j->actCancelar->trigger();
        QCOMPARE(j->operacao(), QStringLiteral("P"));
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), id), 1);

        j->actExcluir->trigger();
        j->actSalvar->trigger(); // No
        QCOMPARE(m_dialogos->lastText(), QStringLiteral("Confirma Exclusão ?"));
        QCOMPARE(j->operacao(), QStringLiteral("E"));
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), id), 1);

        m_dialogos->answerNext(true);
        j->actSalvar->trigger();
        QCOMPARE(j->operacao(), QStringLiteral("P"));
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
        QVERIFY(!j->actAlterar->isEnabled() && !j->actExcluir->isEnabled());
    }

    void fecharEditandoERecusadoEAJanelaQueSomeDescarta()
    {
        TfrmDadosFonograma* j = abre(0);
        const int tmp = j->iId_Fonograma;
        QVERIFY(!j->close());
        QVERIFY(j->isVisible());
        QCOMPARE(m_dialogos->lastText(),
                 QStringLiteral("Salve ou cancele a edição do Fonograma antes de fechar essa tela."));
        QCOMPARE(m_dialogos->shown().last().caption, QStringLiteral("Dados do Fonograma"));
        // The program quitting destroys it without a close: the new phonogram goes.
        m_janela.reset();
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), tmp), 0);

        j = abre(0);
        j->actCancelar->trigger();
        QVERIFY(j->close());
    }

    void combosDependentes()
    {
        TfrmDadosFonograma* j = abre(0);
        escolhe(j->cbxClassificacao, QStringLiteral("BIBLIOTECA"));
        QVERIFY(j->cbxPacotes->isEnabled());
        QVERIFY(!j->cbxArranjos->isEnabled());
        escolhe(j->cbxPacotes, QStringLiteral("PACOTE UM"));
        escolhe(j->cbxClassificacao, QStringLiteral("NORMAL"));
        QVERIFY(!j->cbxPacotes->isEnabled());
        QCOMPARE(j->cbxPacotes->currentText(), QString());

        escolhe(j->cbxClassificacao, QStringLiteral("TRILHA"));
        QVERIFY(j->cbxArranjos->isEnabled());
        QVERIFY(!j->edtComplemento->isEnabled());
        escolhe(j->cbxArranjos, QStringLiteral("OUTROS"));
        QVERIFY(j->edtComplemento->isEnabled());
        j->edtComplemento->setText(QStringLiteral("GAITA"));
        escolhe(j->cbxArranjos, QStringLiteral("ORQUESTRA"));
        QVERIFY(!j->edtComplemento->isEnabled());
        QCOMPARE(j->edtComplemento->text(), QString());
        // Typing is refused; Delete empties the box.
        QTest::keyClick(j->cbxArranjos, Qt::Key_O);
        QCOMPARE(j->cbxArranjos->currentText(), QStringLiteral("ORQUESTRA"));
        QTest::keyClick(j->cbxArranjos, Qt::Key_Delete);
        QCOMPARE(j->cbxArranjos->currentText(), QString());

        escolhe(j->cbxUsaIAG, QStringLiteral("TOTAL"));
        QVERIFY(j->btnDadosIAG->isEnabled());
        escolhe(j->cbxUsaIAG, QStringLiteral("NÃO"));
        QVERIFY(!j->btnDadosIAG->isEnabled());

        escolhe(j->cbxAgregadora, QStringLiteral("AGREG AMBOS"));
        QMetaObject::invokeMethod(j->cbxAgregadora, "activated", Q_ARG(int, j->cbxAgregadora->currentIndex()));
        QCOMPARE(j->lblNacionalidade->text(), QStringLiteral("ISRC para Fonograma Nacional ou Estrangeiro"));
        escolhe(j->cbxAgregadora, QStringLiteral("AGREG EST"));
        QMetaObject::invokeMethod(j->cbxAgregadora, "activated", Q_ARG(int, j->cbxAgregadora->currentIndex()));
        QCOMPARE(j->lblNacionalidade->text(), QStringLiteral("ISRC para Fonograma ESTRANGEIRO"));

        j->ckbPublicacaoSimultanea->setChecked(true);
        QCOMPARE(j->Label12->text(), QStringLiteral("Publicação *"));
    }

    void codigoDaObraEDoPoutPourrit_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("ficou");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("letras") << u"ABC"_s << u"Digite apenas números!"_s << u"ABC"_s << u""_s;
        QTest::newRow("inexistente") << u"999"_s << u"Obra não encontrada!"_s << u""_s << u""_s;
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
        TfrmDadosFonograma* j = abre(0);
        j->txtCodPoutPorrit->setText(QStringLiteral("7"));
        j->btnBuscaPoutPorrit->click();
        QCOMPARE(j->lblNmPoutPorrit->text(), QStringLiteral("MEU POUT"));
        j->txtCodObra->setText(codigo);
        j->btnBuscaObra->click();
        QCOMPARE(m_dialogos->lastText(), mensagem);
        QCOMPARE(j->txtCodObra->text(), ficou);
        QCOMPARE(j->lblNmObra->text(), titulo);
        // A valid work clears the medley; a refused one leaves it.
        QCOMPARE(j->txtCodPoutPorrit->text().isEmpty(), !titulo.isEmpty());
    }

    void oPickerDeObraPreencheEValida()
    {
        TfrmDadosFonograma* j = abre(0);
        j->escolheObra = [](QWidget*) { return 5; };
        j->btnLocalizaObra->click();
        QCOMPARE(j->txtCodObra->text(), QStringLiteral("5"));
        QCOMPARE(j->lblNmObra->text(), QStringLiteral("MINHA OBRA"));
        j->escolheObra = [](QWidget*) { return 0; };
        j->btnLocalizaObra->click();
        QCOMPARE(j->txtCodObra->text(), QString());
        QCOMPARE(j->lblNmObra->text(), QString());
    }
};

QTEST_MAIN(FrmDadosFonogramaTest)
#include "FrmDadosFonogramaTest.moc"
