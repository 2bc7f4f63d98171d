/*
 * Builds and runs the backup and restore window: a choice of action, a read-only path filled by a
 * file dialog, and a start button. The start button checks the path and dispatches to Backup or
 * Restore, each of which delegates the work to TDmBackupRestore under a wait cursor and reports
 * the outcome in a message box. A restore first demands that every other window except the version
 * history be closed, and on success ends the program. The configuration file must exist for either
 * operation to run.
 */
#include "maintenance/FrmBackupRestore.h"

#include "core/Configuracao.h"
#include "core/Dialogs.h"
#include "core/DmCnxMain.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/IniFile.h"
#include "core/Protegido.h"
#include "core/Termination.h"
#include "maintenance/DmBackupRestore.h"
#include "maintenance/FrmHistoricoModificacoes.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The wait cursor for the length of an operation, whatever way it ends.
class CursorEspera
{
public:
    // Sets the wait cursor on construction and restores it on destruction, so it clears even when
    // the operation throws.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Appended to a backup name chosen without an extension.
const QString extensao = QStringLiteral(".bak");

// The windows that would lose or write back data of the replaced database:
// every other one, except the version history, which reads only the
// program's own history database.
QStringList janelasAbertas(const QMdiSubWindow* restauracao)
{
    // The lookup goes through the restore window's own MDI area; without one there is nothing to
    // list.
    QStringList titulos;
    QMdiArea* area = restauracao->mdiArea();
    if (!area)
        return titulos;
    for (QMdiSubWindow* janela : area->subWindowList()) {
        if (janela != restauracao && !qobject_cast<TfrmHistoricoModificacoes*>(janela))
            titulos << janela->windowTitle();
    }
    return titulos;
}

} // namespace

using namespace Formulario;

// acaoAlterada runs once here because the toggled signal does not fire for the initial checked
// state, so the path box would otherwise have no title.
TfrmBackupRestore::TfrmBackupRestore(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
    acaoAlterada();
}

void TfrmBackupRestore::setupUi()
{
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowTitle(QStringLiteral("Cópia de Segurança - TUVRA Database"));
    QWidget* c = corpo();

    fraBackup = nomeado(new TfraIAEC(c), "fraBackup");
    // The frame's record-editing buttons are hidden: this window has no records to add, change or
    // delete.
    for (QToolButton* botao : {fraBackup->cmd_cad_novo, fraBackup->cmd_cad_exclui, fraBackup->cmd_cad_altera,
                               fraBackup->cmd_cad_grava, fraBackup->cmd_cad_cancela})
        botao->hide();
    QHBoxLayout* topo = barra(fraBackup);

    grbAcao = nomeado(new QGroupBox(QStringLiteral("Ação"), c), "grbAcao");
    rdbAcaoBackup = nomeado(new QRadioButton(QStringLiteral("Backup"), grbAcao), "rdbAcaoBackup");
    rdbAcaoBackup->setChecked(true);
    rdbAcaoRestore = nomeado(new QRadioButton(QStringLiteral("Restaurar"), grbAcao), "rdbAcaoRestore");
    auto* acoes = new QHBoxLayout(grbAcao);
    acoes->addWidget(rdbAcaoBackup);
    acoes->addWidget(rdbAcaoRestore);
    acoes->addStretch();
    // Only the backup button is connected: in a group of two, its toggled signal fires whenever
    // either choice changes.
    connect(rdbAcaoBackup, &QRadioButton::toggled, this, &TfrmBackupRestore::acaoAlterada);

    grbConsulta = nomeado(new QGroupBox(c), "grbConsulta");
    txtDir = nomeado(new QLineEdit(grbConsulta), "txtDir");
    // The path can be set only through the file dialog, so the box never holds typed text.
    txtDir->setReadOnly(true);
    txtDir->setMinimumWidth(txtDir->fontMetrics().averageCharWidth() * 60);
    btnBuscaDir = nomeado(new QToolButton(grbConsulta), "btnBuscaDir");
    btnBuscaDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnBuscaDir->setToolTip(QStringLiteral("Escolher o arquivo"));
    auto* consulta = new QHBoxLayout(grbConsulta);
    consulta->addWidget(txtDir, 1);
    consulta->addWidget(btnBuscaDir);
    conectaProtegido(btnBuscaDir, &QToolButton::clicked, this, &TfrmBackupRestore::btnBuscaDirClick);

    btnExportar = nomeado(new QPushButton(QStringLiteral("Iniciar Processo"), c), "btnExportar");
    btnExportar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    conectaProtegido(btnExportar, &QPushButton::clicked, this, &TfrmBackupRestore::btnExportarClick);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnExportar);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(topo);
    layout->addWidget(separador(c));
    layout->addWidget(grbAcao);
    layout->addWidget(grbConsulta);
    layout->addLayout(rodape);
    layout->addStretch();
    rdbAcaoBackup->setFocus();
}

void TfrmBackupRestore::acaoAlterada()
{
    grbConsulta->setTitle(rdbAcaoBackup->isChecked() ? QStringLiteral("Informe o diretório")
                                                     : QStringLiteral("Informe o arquivo a restaurar"));
}

// Returns the DATABASEDIR entry, defaulting to "DATABASE"; without the configuration file it warns
// and returns empty, which the callers take as a reason not to run.
QString TfrmBackupRestore::RetornaDiretorio()
{
    const IniFile ini(Configuracao::caminhoIni());
    if (!ini.exists()) {
        Dialogs::information(captionAtencao(), QStringLiteral("Arquivo de configuração não encontrado!"));
        return {};
    }
    return ini.value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"));
}

void TfrmBackupRestore::btnBuscaDirClick()
{
    QString arquivo;
    if (rdbAcaoBackup->isChecked()) {
        // The backup asks about an existing file when it is about to write it, not here as well.
        arquivo = Dialogs::instance().saveFileNameNoOverwriteQuestion(QStringLiteral("Cópia de Segurança"),
                                                                      QStringLiteral("backup_isrc"),
                                                                      QStringLiteral("Arquivos de Backup (*.bak)"));
        // The save dialog's default extension.
        if (!arquivo.isEmpty() && QFileInfo(arquivo).suffix().isEmpty())
            arquivo += extensao;
    } else {
        arquivo = Dialogs::instance().openFileName(QStringLiteral("Cópia de Segurança"), QString(),
                                                   QStringLiteral("Arquivo de Backup (*.bak)"));
    }
    if (!arquivo.isEmpty())
        txtDir->setText(arquivo);
}

// With no path chosen it warns, opens the file dialog and stops; the user then has to press the
// button again.
void TfrmBackupRestore::btnExportarClick()
{
    if (txtDir->text().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Informe o diretório/arquivo da cópia de segurança!"));
        btnBuscaDirClick();
        return;
    }
    if (rdbAcaoBackup->isChecked())
        Backup();
    else
        Restore();
}

void TfrmBackupRestore::Backup()
{
    const QString destino = txtDir->text();
    // A non-empty answer from destinoProibido is both the refusal and the message shown.
    if (const QString proibido = TDmBackupRestore::destinoProibido(destino); !proibido.isEmpty()) {
        Dialogs::warning(captionAtencao(), proibido);
        return;
    }
    // A file that exists is overwritten only after confirmation; declining leaves ok false and
    // nothing is written.
    if (QFileInfo::exists(destino) &&
        !Dialogs::ask(QStringLiteral("Atenção!"), QStringLiteral("Arquivo já existe. Deseja sobrescrevê-lo?")))
        return;
    // The snapshot is taken on the open connection: the windows keep their data meanwhile.
    bool ok = false;
    QString erro;
    {
        // The wait cursor lives only in this block, so it is gone before the message box opens.
        CursorEspera espera;
        if (!RetornaDiretorio().isEmpty()) {
            // The progress callback ignores the fraction and keeps the window repainting without
            // accepting clicks or keys, and returning true each time lets the backup continue.
            ok = TDmBackupRestore().Backup(destino, &erro, [](double) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                return true;
            });
        }
    }
    if (ok) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
        return;
    }
    // The box says only that it failed; the reason goes to the log.
    if (!erro.isEmpty())
        qWarning().noquote() << erro;
    Dialogs::error(captionAtencao(), QStringLiteral("Não foi possível gerar a cópia de segurança!"));
}

void TfrmBackupRestore::Restore()
{
    // The restore ends the program: an edit left open would be cancelled on
    // the way out, so it has to be finished or cancelled first.
    if (const QStringList abertas = janelasAbertas(this); !abertas.isEmpty()) {
        // The message lists the titles one per line, with singular or plural wording after the
        // count.
        Dialogs::warning(captionAtencao(),
                         (abertas.size() == 1 ? QStringLiteral("Feche a janela abaixo antes de restaurar a cópia de "
                                                               "segurança:\n\n")
                                              : QStringLiteral("Feche as janelas abaixo antes de restaurar a cópia "
                                                               "de segurança:\n\n")) +
                             abertas.join(u'\n'));
        return;
    }
    bool ok = false;
    QString erro;
    {
        CursorEspera espera;
        const QString pasta = RetornaDiretorio();
        // The restore needs the database folder from the configuration file as well as the backup
        // file chosen.
        if (!pasta.isEmpty())
            ok = TDmBackupRestore().Restore(txtDir->text(), pasta, &erro);
    }
    if (ok) {
        Dialogs::warning(captionAtencao(),
                         QStringLiteral("Cópia de segurança restaurada com sucesso! O sistema precisa ser reiniciado! "
                                        "Clique em OK para sair do sistema"));
        // Ends without the closing question: nothing may keep data of the replaced database.
        Termination::request();
        return;
    }
    if (!erro.isEmpty())
        qWarning().noquote() << erro;
    Dialogs::error(captionAtencao(), QStringLiteral("Não foi possível restaurar a cópia de segurança!"));
    // A failed restore reconnects the main database through the connection module so the program
    // can go on.
    DmCnxMain().ConectarBanco();
}
