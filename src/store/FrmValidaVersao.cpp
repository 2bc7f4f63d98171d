/*
 * Runs the database upgrade at startup behind a modal window of three lines, one per stage, each
 * with a mark cell for success or error and a step label below. The first show queues AtualizaBase
 * on the event loop. AtualizaBase runs TDmValidaVersao::AtualizaBase with relata as its progress
 * callback. relata bolds the current line, shows the marks and writes each step, processing events
 * so the window keeps painting. When the upgrade ends the window reports any failure, waits
 * briefly and accepts itself. executa then checks the version up to twice, warning after each
 * failed check.
 */
#include "store/FrmValidaVersao.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Versao.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

// Shared by every instance; when definePausas turns it off, pausa still processes events but no
// longer waits.
bool pausasAtivas = true;

const QString mensagemVersao =
    QStringLiteral("Problemas com a versão do TUVRA for Windows!\n\rVerifique se a versão do sistema está compatível "
                   "com a versão da base de dados!\n\rFavor entrar em contato com sua Sociedade!");

} // namespace

// CustomizeWindowHint with only the title hint asks for a title bar without the default window
// buttons.
TfrmValidaVersao::TfrmValidaVersao(QWidget* owner, QString versaoAplicacao, int codKemoMusico)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      sVersao_Aplicacao(std::move(versaoAplicacao)), fCodKemoMusico(codKemoMusico)
{
    setupUi();
}

void TfrmValidaVersao::definePausas(bool ativas)
{
    pausasAtivas = ativas;
}

void TfrmValidaVersao::setupUi()
{
    setObjectName(QStringLiteral("frmValidaVersao"));
    setWindowTitle(QStringLiteral("Atualização de Versão"));
    setModal(true);

    auto* grade = new QGridLayout(this);
    grade->setHorizontalSpacing(16);
    grade->setVerticalSpacing(10);
    grade->setContentsMargins(24, 20, 24, 20);
    const QString textos[] = {QStringLiteral("Verificação de Versão"), QStringLiteral("Atualização do Banco de Dados"),
                              QStringLiteral("Atualização de Versão")};
    const int tamanhoMarca = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QPixmap ok = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(tamanhoMarca, tamanhoMarca);
    const QPixmap erro = style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(tamanhoMarca, tamanhoMarca);
    // The three rows use indices 0 to 2, while progress events number the lines from 1.
    for (int i = 0; i < 3; ++i) {
        m_linhas[i] = new QLabel(textos[i], this);
        m_linhas[i]->setObjectName(QStringLiteral("lblLinha%1").arg(i + 1));
        m_ok[i] = new QLabel(this);
        m_ok[i]->setObjectName(QStringLiteral("imgOk%1").arg(i + 1));
        m_ok[i]->setPixmap(ok);
        m_ok[i]->setToolTip(QStringLiteral("OK"));
        m_ok[i]->hide();
        m_erro[i] = new QLabel(this);
        m_erro[i]->setObjectName(QStringLiteral("imgErro%1").arg(i + 1));
        m_erro[i]->setPixmap(erro);
        m_erro[i]->setToolTip(QStringLiteral("Erro"));
        m_erro[i]->hide();
        // Both marks share one cell, so the line does not move when one appears.
        grade->addWidget(m_ok[i], i, 0);
        grade->addWidget(m_erro[i], i, 0);
        grade->addWidget(m_linhas[i], i, 1);
    }
    grade->setColumnMinimumWidth(0, tamanhoMarca);
    grade->setColumnStretch(1, 1);
    lblPasso = new QLabel(this);
    lblPasso->setObjectName(QStringLiteral("lblPasso"));
    lblPasso->setEnabled(false);
    grade->addWidget(lblPasso, 3, 1);

    // Room for the bold text of the longest line, so nothing moves when a line turns bold.
    QFont fonte = m_linhas[1]->font();
    fonte.setBold(true);
    // The width is the bold width of the longest text plus the mark column plus 120 pixels of
    // margin. The size is fixed, so bolding a line cannot resize the window.
    setFixedSize(QFontMetrics(fonte).horizontalAdvance(textos[1]) + tamanhoMarca + 120, sizeHint().height() + 8);
    // Centres the window on the primary screen's available area, when there is a primary screen.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmValidaVersao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show starts the upgrade. The zero-delay timer runs it from exec's event loop,
    // after the window has appeared.
    if (++iTentativa == 1)
        QTimer::singleShot(0, this, &TfrmValidaVersao::AtualizaBase);
}

void TfrmValidaVersao::reject()
{
    // The window closes itself when the upgrade ends; Escape must not hide it halfway.
}

// linha counts from 1. negrito(2) bolds only the middle row, and a value outside 1 to 3 leaves
// every row plain.
void TfrmValidaVersao::negrito(int linha)
{
    for (int i = 0; i < 3; ++i) {
        QFont fonte = m_linhas[i]->font();
        fonte.setBold(i == linha - 1);
        m_linhas[i]->setFont(fonte);
    }
}

// Events are processed even with pauses off, so the window repaints. User input is excluded
// throughout the wait.
void TfrmValidaVersao::pausa(int milissegundos)
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!pausasAtivas)
        return;
    // The window keeps painting while it waits.
    QEventLoop espera;
    QTimer::singleShot(milissegundos, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void TfrmValidaVersao::relata(const ProgressoAtualizacao& progresso)
{
    using Evento = ProgressoAtualizacao::Evento;
    // Computed for every event, but only Ok and Erro use it to pick a mark.
    const int i = progresso.linha - 1;
    switch (progresso.evento) {
    case Evento::Inicio:
        negrito(progresso.linha);
        pausa(200);
        break;
    case Evento::Ok:
        m_ok[i]->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        break;
    case Evento::Erro:
        negrito(progresso.linha);
        pausa(200);
        m_erro[i]->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        break;
    case Evento::Passo:
        // A Passo event shows the step being applied, as "de → para".
        lblPasso->setText(QStringLiteral("%1 → %2").arg(progresso.de, progresso.para));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        break;
    }
}

void TfrmValidaVersao::AtualizaBase()
{
    try {
        TDmValidaVersao dm(TDmValidaVersao::contextoPrograma(fCodKemoMusico));
        m_resultado =
            dm.AtualizaBase(sVersao_Aplicacao, [this](const ProgressoAtualizacao& progresso) { relata(progresso); });
    } catch (const DatabaseError& falha) {
        m_resultado.situacao = ResultadoAtualizacao::Situacao::Falha;
        m_resultado.erro = falha.text();
        relata({ProgressoAtualizacao::Evento::Erro, 2, {}, {}});
        relata({ProgressoAtualizacao::Evento::Erro, 3, {}, {}});
    } catch (const SilentAbort&) {
        // SilentAbort records a failure without text, so only the generic error line is shown.
        m_resultado.situacao = ResultadoAtualizacao::Situacao::Falha;
    }
    lblPasso->clear();
    // A failed reference-data synchronization also shows the error, even when the upgrade itself
    // succeeded.
    if (m_resultado.situacao == ResultadoAtualizacao::Situacao::Falha || m_resultado.sincronizacaoFalhou) {
        QString texto = QStringLiteral("Erro ao atualizar a base de dados");
        if (!m_resultado.erro.isEmpty())
            texto += QStringLiteral("\n\n") + m_resultado.erro;
        Dialogs::error(captionAtencao(), texto);
    }
    // Leaves the final marks on screen for half a second, unless pauses are off, before accept
    // closes the window.
    pausa(500);
    accept();
}

bool TfrmValidaVersao::ValidaVersao() const
{
    try {
        // Any DatabaseError or SilentAbort while checking counts as an incompatible version.
        return TDmValidaVersao(TDmValidaVersao::contextoPrograma(fCodKemoMusico)).ValidaVersao(sVersao_Aplicacao);
    } catch (const DatabaseError&) {
        return false;
    } catch (const SilentAbort&) {
        return false;
    }
}

bool TfrmValidaVersao::executa(QWidget* janelaPrincipal, int codKemoMusico)
{
    TfrmValidaVersao janela(janelaPrincipal, Versao::sistema(), codKemoMusico);
    // exec returns only after AtualizaBase has accepted the window.
    janela.exec();
    if (janela.ValidaVersao())
        return true;
    Dialogs::warning(captionAtencao(), mensagemVersao);
    // The second check runs after the user dismisses the first warning. A version that stays
    // incompatible gives two warnings and false.
    if (janela.ValidaVersao())
        return true;
    Dialogs::warning(captionAtencao(), mensagemVersao);
    return false;
}
