/*
 * Provides a window with a single "Sincronizar Instrumentos" button, a progress log and a progress
 * bar. Sincronizar reads the master list through the auxiliary connection, then passes it to
 * m_dm.Sincroniza along with a callback that appends log lines, moves the bar and repaints the
 * window. Only a run that succeeds opens the pending-instruments form on top of this one. A
 * failure is shown in the log, and also in a dialog when an error text is available.
 */
#include "reference/FrmSincronizacaoInstrumentos.h"

#include "core/Dialogs.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "reference/FrmInstruPendentes.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSincronizacaoInstrumentos::TfrmSincronizacaoInstrumentos(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent)
{
    setupUi();
}

void TfrmSincronizacaoInstrumentos::setupUi()
{
    setObjectName(QStringLiteral("frmSincronizacaoInstrumentos"));
    setWindowTitle(QStringLiteral("Sincronização de Instrumentos"));

    fraIAEC = Formulario::nomeado(new TfraIAEC(corpo()), "fraIAEC");
    // Every editing button of the bar is hidden, because this window edits nothing.
    for (QToolButton* b : {fraIAEC->cmd_cad_novo, fraIAEC->cmd_cad_exclui, fraIAEC->cmd_cad_altera,
                           fraIAEC->cmd_cad_grava, fraIAEC->cmd_cad_cancela})
        b->hide();
    SpeedButton1 = Formulario::nomeado(new QToolButton(corpo()), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Sincronizar Instrumentos"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmSincronizacaoInstrumentos::Sincronizar);

    auto* progresso = new QGroupBox(QStringLiteral("Progresso"), corpo());
    ListBox1 = Formulario::nomeado(new QListWidget(progresso), "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    ListBox1->setMinimumSize(420, 220);
    ProgressBar1 = Formulario::nomeado(new QProgressBar(progresso), "ProgressBar1");
    // Progress runs from 0 to 100, and the callback's value is put into the bar unchanged.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* layoutProgresso = new QVBoxLayout(progresso);
    layoutProgresso->addWidget(ListBox1, 1);
    layoutProgresso->addWidget(ProgressBar1);

    auto* barra = new QHBoxLayout;
    barra->addWidget(SpeedButton1);
    barra->addStretch();
    barra->addWidget(fraIAEC);
    auto* layout = new QVBoxLayout(corpo());
    layout->addLayout(barra);
    layout->addWidget(progresso, 1);
}

void TfrmSincronizacaoInstrumentos::Sincronizar()
{
    ListBox1->clear();
    ProgressBar1->setValue(0);
    SpeedButton1->setEnabled(false);
    bool ok = false;
    QString erro;
    protegido([&] {
        MestreInstrumentos mestre;
        try {
            // A failed read logs the error line, keeps the message and leaves the lambda with ok
            // still false, so Sincroniza never runs.
            mestre = TDmSincronizacaoInstrumentos::LeMestre(DmCnxMain().cnxBaseAuxiliar());
        } catch (const DatabaseError& falha) {
            ListBox1->addItem(TDmSincronizacaoInstrumentos::linhaErro());
            erro = falha.text();
            return;
        }
        ok = m_dm.Sincroniza(
            mestre,
            [this](const QString& linha, int valor) {
                // An empty line only moves the bar.
                if (!linha.isEmpty())
                    ListBox1->addItem(linha);
                ProgressBar1->setValue(valor);
                ListBox1->scrollToBottom();
                // Repaints the log and the bar during the run while holding back clicks and key
                // presses.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            &erro);
    });
    SpeedButton1->setEnabled(true);
    if (!ok) {
        // A failure that produced no error text returns quietly, without a dialog.
        if (!erro.isEmpty())
            Dialogs::error(QStringLiteral("Erro"), TDmSincronizacaoInstrumentos::linhaErro() + erro);
        return;
    }
    abrePendentes();
}

// The pending window opens over this one, which stays disabled while it is open.
void TfrmSincronizacaoInstrumentos::abrePendentes()
{
    Abertura abertura;
    abertura.janela = this;
    // The form has no parent; when there is an MDI area it becomes a subwindow there, and
    // otherwise it shows as a window of its own.
    auto* pendentes = new TfrmInstruPendentes(abertura);
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(pendentes);
    pendentes->show();
}
