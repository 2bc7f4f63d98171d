/*
 * Dialog that runs the automatic share calculation for one phonogram over the chosen categories.
 * Set id_fonograma before showing it: showEvent uses it to count the MA holders and to set the
 * boxes. btConfirmarClick then passes the ticked boxes to CalculaGrupos. While the calculation
 * runs, m_executando blocks closing and rejecting.
 */
#include "phonograms/FrmCalculoAutomatico.h"

#include "core/Formulario.h"
#include "core/Protegido.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using Formulario::nomeado;

TFrmCalculoAutomatico::TFrmCalculoAutomatico(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

void TFrmCalculoAutomatico::setupUi()
{
    setObjectName(QStringLiteral("FrmCalculoAutomatico"));
    setWindowTitle(QStringLiteral("Cáculo de Percentual Automático"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecione as Categorias"), this));
    chkPF = nomeado(new QCheckBox(QStringLiteral("Produtor Fonográfico"), this), "chkPF");
    chkInter = nomeado(new QCheckBox(QStringLiteral("Intérprete"), this), "chkInter");
    chkMa = nomeado(new QCheckBox(QStringLiteral("Musico Executante"), this), "chkMa");
    for (QCheckBox* caixa : {chkPF, chkInter, chkMa})
        layout->addWidget(caixa);
    GaugeWait = nomeado(new QProgressBar(this), "GaugeWait");
    GaugeWait->setRange(0, 0); // a busy indicator
    GaugeWait->setTextVisible(false);
    GaugeWait->hide();
    layout->addWidget(GaugeWait);
    btConfirmar = nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "btConfirmar");
    layout->addWidget(btConfirmar, 0, Qt::AlignRight);
    connect(btConfirmar, &QPushButton::clicked, this, [this] { protegido([this] { btConfirmarClick(); }); });
    setMinimumWidth(320);
}

void TFrmCalculoAutomatico::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    protegido([this] {
        // Runs on every showing, so the boxes go back to producer and interpreter ticked and
        // musician unticked. The musician box is only enabled when the phonogram has at least one
        // MA holder.
        MusicoAcompanhante = m_dm.QtdCategoria(QStringLiteral("MA"), id_fonograma);
        chkMa->setChecked(false);
        chkMa->setEnabled(MusicoAcompanhante > 0);
        chkPF->setChecked(true);
        chkInter->setChecked(true);
    });
}

void TFrmCalculoAutomatico::btConfirmarClick()
{
    if (m_executando)
        return;
    m_executando = true;
    btConfirmar->setEnabled(false);
    GaugeWait->show();
    // Lets the gauge and the disabled button paint before the blocking calculation starts.
    QCoreApplication::processEvents();
    // Fim's destructor runs on every way out of this method, including an exception from
    // CalculaGrupos. So the flag, gauge and button are always restored.
    struct Fim
    {
        TFrmCalculoAutomatico* janela;
        ~Fim()
        {
            janela->m_executando = false;
            janela->GaugeWait->hide();
            janela->btConfirmar->setEnabled(true);
        }
    } fim{this};
    m_dm.CalculaGrupos(id_fonograma, chkPF->isChecked(), chkInter->isChecked(),
                       MusicoAcompanhante > 0 && chkMa->isChecked());
    // Reached only when CalculaGrupos returns normally; an exception leaves the dialog open.
    accept();
}

void TFrmCalculoAutomatico::closeEvent(QCloseEvent* event)
{
    if (m_executando)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFrmCalculoAutomatico::reject()
{
    // Escape and other rejections are ignored while the calculation runs.
    if (!m_executando)
        QDialog::reject();
}
