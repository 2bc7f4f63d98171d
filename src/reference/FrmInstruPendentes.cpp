/*
 * Lists the pending instruments in a read-only grid and lets the user replace the current one with
 * a name picked or typed in cbxInstrumento, whose items come from m_dm.MostraInstrumentos. The
 * TfraIAEC bar drives the cycle through four hooks: alter checks that a pending row is current,
 * lock enables the combo only while editing, save hands the trimmed name to m_dm.Substitui, and
 * cancel clears the choice. carrega rereads both lists and reselects the first pending row.
 * pendenteMudou keeps txtNome in step with the grid's current row.
 */
#include "reference/FrmInstruPendentes.h"

#include "core/AvisoGravacao.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmInstruPendentes::TfrmInstruPendentes(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
    fraIAEC->onFormAltera = [this] { return onFormAltera(); };
    // The operation is ignored, because with new and delete hidden the only save this bar can
    // reach is an alteration.
    fraIAEC->onFormGrava = [this](Operacao) { return onFormGrava(); };
    // Cancelling drops the typed substitute and shows the current pending name again.
    fraIAEC->onFormCancela = [this] {
        cbxInstrumento->setCurrentIndex(-1);
        pendenteMudou();
    };
    fraIAEC->onFormLock = [this](Operacao, bool habilita) { cbxInstrumento->setEnabled(habilita); };
    cbxInstrumento->setEnabled(false);
    carrega();
}

void TfrmInstruPendentes::setupUi()
{
    setObjectName(QStringLiteral("frmInstruPendentes"));
    setWindowTitle(QStringLiteral("Administração de Instrumentos Pendentes"));

    fraIAEC = Formulario::nomeado(new TfraIAEC(corpo()), "fraIAEC");
    // Pending instruments come only from the synchronization and leave only by replacement.
    fraIAEC->cmd_cad_novo->hide();
    fraIAEC->cmd_cad_exclui->hide();

    m_pendentes = new TModeloLinhas(this);
    m_pendentes->setColunas({{QStringLiteral("nome"), QStringLiteral("Instrumento Pendente")}});
    dbgPendentes = criaGradeLeitura(corpo(), QStringLiteral("dbgPendentes"), m_pendentes);
    // The minimum height is enough for ten rows.
    dbgPendentes->setMinimumSize(360, alturaParaLinhas(dbgPendentes, 10));

    txtNome = Formulario::nomeado(new QLineEdit(corpo()), "txtNome");
    txtNome->setReadOnly(true);
    cbxInstrumento = Formulario::nomeado(new QComboBox(corpo()), "cbxInstrumento");
    // Editable with NoInsert, so the user may type a name that is not in the list and typed text
    // is never added to the items; onFormGrava relies on Substitui to reject unknown names.
    cbxInstrumento->setEditable(true);
    cbxInstrumento->setInsertPolicy(QComboBox::NoInsert);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Instrumento Atual"), txtNome);
    campos->addRow(QStringLiteral("Substituir Por"), cbxInstrumento);
    auto* layout = new QVBoxLayout(corpo());
    layout->addLayout(Formulario::barra(fraIAEC));
    layout->addWidget(dbgPendentes, 1);
    layout->addLayout(campos);

    // Every change of current row refreshes txtNome, including the one carrega causes by selecting
    // the first row.
    connect(dbgPendentes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmInstruPendentes::pendenteMudou);
}

void TfrmInstruPendentes::carrega()
{
    cbxInstrumento->clear();
    for (const QSqlRecord& linha : m_dm.MostraInstrumentos()) {
        const InstrumentoListado instrumento = TDmSincronizacaoInstrumentos::registro(linha);
        // Each item's data is the instrument id, but onFormGrava sends only the item's text.
        cbxInstrumento->addItem(instrumento.nome, instrumento.idInstrumento);
    }
    // Index -1 starts the combo with no substitute chosen.
    cbxInstrumento->setCurrentIndex(-1);
    m_pendentes->setLinhas(m_dm.MostraPendentes());
    if (m_pendentes->rowCount() > 0)
        dbgPendentes->setCurrentIndex(m_pendentes->index(0, 0));
    // Called directly as well, because an empty list never changes the current row and txtNome
    // would keep a stale name.
    pendenteMudou();
}

void TfrmInstruPendentes::pendenteMudou()
{
    const int linha = dbgPendentes->currentIndex().row();
    // Row -1 (nothing selected) clears the name.
    txtNome->setText(linha >= 0 ? TDmSincronizacaoInstrumentos::registro(m_pendentes->linha(linha)).nome : QString());
}

bool TfrmInstruPendentes::onFormAltera()
{
    // An empty list or no selection blocks editing and shows the current state again.
    if (m_pendentes->rowCount() == 0 || dbgPendentes->currentIndex().row() < 0) {
        Dialogs::information(windowTitle(), mensagemSemRegistro());
        pendenteMudou();
        return false;
    }
    return true;
}

bool TfrmInstruPendentes::onFormGrava()
{
    const QString substituto = cbxInstrumento->currentText().trimmed();
    if (substituto.isEmpty()) {
        Dialogs::warning(windowTitle(), mensagemInformeInstrumento());
        cbxInstrumento->setFocus();
        return false;
    }
    // onFormAltera has already made sure a row was current before editing began, so the row read
    // here is valid.
    const int pendente =
        TDmSincronizacaoInstrumentos::registro(m_pendentes->linha(dbgPendentes->currentIndex().row())).idInstrumento;
    QString erro;
    switch (m_dm.Substitui(pendente, substituto, &erro)) {
    case TDmSincronizacaoInstrumentos::Substituicao::Substituido:
        // The lists are reread before the message, so the grid shows the state after the
        // replacement.
        carrega();
        Dialogs::warning(windowTitle(), mensagemAtualizado());
        return true;
    case TDmSincronizacaoInstrumentos::Substituicao::SubstitutoInexistente:
        Dialogs::warning(windowTitle(), mensagemInexistente());
        cbxInstrumento->setFocus();
        return false;
    case TDmSincronizacaoInstrumentos::Substituicao::Erro:
        break;
    }
    // Only Substituicao::Erro gets here; the flag then stays set for the rest of the window's
    // life.
    m_dbErro = true;
    avisaGravacaoRecusada(windowTitle());
    return false;
}
