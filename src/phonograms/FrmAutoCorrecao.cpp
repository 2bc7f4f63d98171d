/*
 * Modal dialog that runs the share correction over all phonograms and shows its progress.
 * Button1Click hands a progress callback to CorrecaoPercentuais::Executa and waits for the run to
 * end. The callback moves the bar, shows how many phonograms remain and lets the event loop run.
 * m_executando is set for the length of the run, and closeEvent and keyPressEvent check it to keep
 * the dialog open.
 */
#include "phonograms/FrmAutoCorrecao.h"

#include "core/Aplicacao.h"
#include "core/Dialogs.h"
#include "core/Protegido.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_AutoCorrecao::Tfrm_AutoCorrecao(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

void Tfrm_AutoCorrecao::setupUi()
{
    setObjectName(QStringLiteral("Tfrm_AutoCorrecao"));
    setWindowTitle(QStringLiteral("Auto-Correção"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Correção de Percentual  dos Titulares  do Fonograma"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(titulo);
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Fonogramas:"), this);
    rotulo->setObjectName(QStringLiteral("Label2"));
    m_lbqtd = new QLabel(QStringLiteral("0"), this);
    m_lbqtd->setObjectName(QStringLiteral("lbqtd"));
    linha->addWidget(rotulo);
    linha->addWidget(m_lbqtd);
    linha->addStretch();
    layout->addLayout(linha);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A 0..1 range shows an empty bar before the run; a 0..0 range would turn the bar into a busy
    // indicator.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    layout->addWidget(m_progressBar);
    m_button1 = new QPushButton(QStringLiteral("Ok"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setAutoDefault(false);
    layout->addWidget(m_button1, 0, Qt::AlignRight);
    connect(m_button1, &QPushButton::clicked, this, [this] { protegido([this] { Button1Click(); }); });
    setMinimumWidth(420);
}

void Tfrm_AutoCorrecao::Button1Click()
{
    if (m_executando)
        return;
    m_executando = true;
    m_button1->setEnabled(false);
    // Repaints happen between phonograms; the guard above and the disabled
    // button keep a second run from starting inside them.
    m_resultado = m_correcao.Executa([this](int feitos, int total) {
        if (feitos == 0) {
            // The first call carries the total. max keeps the range at 0..1 when there are no
            // phonograms, so the bar never becomes a busy indicator.
            m_progressBar->setRange(0, std::max(total, 1));
            m_progressBar->setValue(0);
        } else {
            m_progressBar->setValue(feitos);
        }
        // Shows the remaining count: with total 10 and feitos 3 the label reads 7.
        m_lbqtd->setText(QString::number(total - feitos));
        // Lets repaints and input through between phonograms, so the bar and the count update
        // during the blocking run.
        QCoreApplication::processEvents();
    });
    m_executando = false;
    m_button1->setEnabled(true);
    // The outcome stays in m_resultado for resultado(); the error text is shown only when the run
    // is not ok.
    if (!m_resultado.ok())
        Dialogs::error(TAplicacao::titulo(), m_resultado.erro);
}

void Tfrm_AutoCorrecao::closeEvent(QCloseEvent* event)
{
    if (m_executando)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Tfrm_AutoCorrecao::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog in the middle of a run.
    if (m_executando && event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Tfrm_AutoCorrecao::executa(QWidget* janelaPrincipal)
{
    // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed when
    // executa returns.
    Tfrm_AutoCorrecao janela(janelaPrincipal);
    janela.exec();
}
