/*
 * Builds the manual window: a text browser opened on the built-in start page, with buttons that
 * return to that page, step back through the pages visited and close the window.
 */
#include "core/FrmManual.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

TfrmManual::TfrmManual(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("Manual do TUVRA"));
    // Closing frees the widget, so a QPointer held to it becomes null and the next opening has to
    // build a new window.
    setAttribute(Qt::WA_DeleteOnClose);

    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(QStringLiteral("txtManual"));
    // Links inside the manual are followed by the browser itself rather than passed to the
    // desktop.
    m_navegador->setOpenExternalLinks(false);
    m_navegador->setSource(QUrl(paginaInicial()));

    auto* inicio = new QPushButton(QStringLiteral("&Início"), this);
    inicio->setObjectName(QStringLiteral("btnInicio"));
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(inicio, &QPushButton::clicked, m_navegador, &QTextBrowser::home);
    connect(voltar, &QPushButton::clicked, m_navegador, &QTextBrowser::backward);
    // Back is enabled only while the history has a page to return to; this signal fires only on a
    // change, hence the explicit disable below.
    connect(m_navegador, &QTextBrowser::backwardAvailable, voltar, &QPushButton::setEnabled);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    voltar->setEnabled(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(inicio);
    botoes->addWidget(voltar);
    botoes->addStretch();
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_navegador);
    layout->addLayout(botoes);
    resize(760, 560);
}
