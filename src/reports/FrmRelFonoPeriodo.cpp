#include "reports/FrmRelFonoPeriodo.h"

#include "core/DateEditGMA.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/Protegido.h"
#include "phonograms/Logotipo.h"
#include "reports/PlanilhaPeriodo.h"
#include "reports/QRKemoPreview.h"
#include "reports/RelFonoCadPeriodo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Formulario;

TFrmRelFonoPeriodo::TFrmRelFonoPeriodo(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
}

void TFrmRelFonoPeriodo::setupUi()
{
    setObjectName(QStringLiteral("FrmRelFonoPeriodo"));
    setWindowTitle(QStringLiteral("Relatório de Fonograma por Período"));
    QWidget* c = corpo();

    auto* periodo = new QGroupBox(QStringLiteral("Período"), c);
    dtedtIni = nomeado(new TDateEditGMA(periodo), "dtedtIni");
    dtedtFim = nomeado(new TDateEditGMA(periodo), "dtedtFim");
    auto* layoutPeriodo = new QFormLayout(periodo);
    layoutPeriodo->addRow(QStringLiteral("De:"), dtedtIni);
    layoutPeriodo->addRow(QStringLiteral("Até:"), dtedtFim);

    auto* tipo = new QGroupBox(c);
    rdbtnPropria = nomeado(new QRadioButton(QStringLiteral("Gravação Própria"), tipo), "rdbtnPropria");
    rdbtnTerceiros = nomeado(new QRadioButton(QStringLiteral("Gravação de Terceiros"), tipo), "rdbtnTerceiros");
    rdbtnAmbas = nomeado(new QRadioButton(QStringLiteral("Ambas"), tipo), "rdbtnAmbas");
    rdbtnAmbas->setChecked(true);
    auto* layoutTipo = new QVBoxLayout(tipo);
    for (QRadioButton* r : {rdbtnPropria, rdbtnTerceiros, rdbtnAmbas})
        layoutTipo->addWidget(r);

    btnGeraRel = nomeado(new QPushButton(QStringLiteral("Gerar Relatório"), c), "btnGeraRel");
    btnGeraRel->setAutoDefault(false);
    conectaProtegido(btnGeraRel, &QPushButton::clicked, this, &TFrmRelFonoPeriodo::btnGeraRelClick);

    auto* linha = new QHBoxLayout;
    linha->addWidget(periodo);
    linha->addWidget(tipo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGeraRel);
    auto* layout = new QVBoxLayout(c);
    layout->addLayout(linha);
    layout->addLayout(botoes);
}

void TFrmRelFonoPeriodo::aoMostrar()
{
    dtedtIni->setFocus();
}

void TFrmRelFonoPeriodo::btnGeraRelClick()
{
    if (dtedtIni->vazio() || dtedtFim->vazio()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("É obrigatório o preenchimento das datas!"));
        dtedtIni->setFocus();
        return;
    }
    const auto tipo = rdbtnPropria->isChecked()     ? TDmRelFonoPeriodo::Tipo::Propria
                      : rdbtnTerceiros->isChecked() ? TDmRelFonoPeriodo::Tipo::Terceiros
                                                    : TDmRelFonoPeriodo::Tipo::Ambas;
    TRelFonoCadPeriodo relatorio;
    relatorio.SetDatIni(dtedtIni->text());
    relatorio.SetDatFim(dtedtFim->text());
    if (!relatorio.MontaQryFonoCadPeriodo(dtedtIni->data(), dtedtFim->data(), tipo, Logotipo::caminho())) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Não há registros de fonogramas para este período!"));
        return;
    }
    TQRKemoPreviewInterface::Show(relatorio.documento(), {acaoPlanilha(relatorio.fonogramas())});
}

AcaoPreview TFrmRelFonoPeriodo::acaoPlanilha(const QList<FonogramaPeriodo>& fonogramas)
{
    // The rows travel with the preview, which outlives this window's report.
    return {QStringLiteral("btnExportaPlanilha"), QStringLiteral("Planilha"), QStringLiteral("Exportar planilha"),
            [fonogramas](QWidget* janela) {
                QString arquivo = Dialogs::instance().saveFileName(
                    QStringLiteral("Exportar planilha"), QStringLiteral("Fonogramas por Período.xlsx"),
                    QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"));
                if (arquivo.isEmpty())
                    return;
                if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
                    arquivo += QStringLiteral(".xlsx");
                QString erro;
                if (!PlanilhaPeriodo::grava(fonogramas, arquivo, &erro))
                    Dialogs::error(janela->windowTitle(), erro);
            }};
}
