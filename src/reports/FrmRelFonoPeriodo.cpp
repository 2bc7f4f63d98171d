/*
 * Builds the phonograms-by-period window: two dates and a kind of recording feed
 * TRelFonoCadPeriodo, whose document opens in the preview. The preview also gets an export action
 * that holds the report's rows and writes them to an xlsx file through PlanilhaPeriodo, so the
 * export works from the preview after this window's report is gone.
 */
#include "reports/FrmRelFonoPeriodo.h"

#include "core/DateEditGMA.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/Protegido.h"
#include "phonograms/Logotipo.h"
#include "reports/PlanilhaPeriodo.h"
#include "reports/QRKemoPreview.h"
#include "reports/RelFonoCadPeriodo.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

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
    m_tipos = new QButtonGroup(tipo);
    auto* layoutTipo = new QVBoxLayout(tipo);
    using Tipo = TDmRelFonoPeriodo::Tipo;
    // Each radio button's group id is its Tipo value, which btnGeraRelClick casts back from
    // checkedId.
    for (const auto& [texto, nome, id] : {std::tuple{"Gravação Própria", "rdbtnPropria", Tipo::Propria},
                                          std::tuple{"Gravação de Terceiros", "rdbtnTerceiros", Tipo::Terceiros},
                                          std::tuple{"Ambas", "rdbtnAmbas", Tipo::Ambas}}) {
        auto* r = nomeado(new QRadioButton(QString::fromUtf8(texto), tipo), nome);
        m_tipos->addButton(r, static_cast<int>(id));
        layoutTipo->addWidget(r);
    }
    // With Ambas checked at start and the group exclusive by default, one kind is always checked
    // when the report is built.
    m_tipos->button(static_cast<int>(Tipo::Ambas))->setChecked(true);

    auto* btnGeraRel = nomeado(new QPushButton(QStringLiteral("Gerar Relatório"), c), "btnGeraRel");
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
    // Both dates are required; focus goes to the start date whichever one is empty.
    if (dtedtIni->vazio() || dtedtFim->vazio()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("É obrigatório o preenchimento das datas!"));
        dtedtIni->setFocus();
        return;
    }
    const auto tipo = static_cast<TDmRelFonoPeriodo::Tipo>(m_tipos->checkedId());
    TRelFonoCadPeriodo relatorio;
    // The report gets the dates twice: as typed text here and as dates for the query below.
    relatorio.SetDatIni(dtedtIni->text());
    relatorio.SetDatFim(dtedtFim->text());
    // A false answer is reported as no phonograms for the period, and no preview opens.
    if (!relatorio.MontaQryFonoCadPeriodo(dtedtIni->data(), dtedtFim->data(), tipo, Logotipo::caminho())) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Não há registros de fonogramas para este período!"));
        return;
    }
    // The preview gets the laid-out document and the export action built from this report's rows.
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
                // Cancelling the dialog leaves an empty name and nothing is written.
                if (arquivo.isEmpty())
                    return;
                // The extension is added when missing, in any case: "fonogramas" becomes
                // "fonogramas.xlsx", while "Lista.XLSX" stays as it is.
                if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
                    arquivo += QStringLiteral(".xlsx");
                QString erro;
                // On failure the error text goes into a box titled like the preview window that
                // ran the action.
                if (!PlanilhaPeriodo::grava(fonogramas, arquivo, &erro))
                    Dialogs::error(janela->windowTitle(), erro);
            }};
}
