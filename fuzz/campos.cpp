// The date and number boxes read whatever reaches their text: a paste, a
// value set by code. Reading never fails, and what a box shows after reading
// reads back to the same value (nothing typed is lost by leaving the box and
// coming back).
#include "Entrada.h"
#include "core/DateEditGMA.h"
#include "core/NumberEdit.h"
#include "core/RegionalFormats.h"

#include <QApplication>
#include <QFocusEvent>
#include <cmath>

namespace {

QApplication* aplicacao = nullptr;

void foco(QWidget& caixa, QEvent::Type tipo)
{
    QFocusEvent evento(tipo, Qt::TabFocusReason);
    QApplication::sendEvent(&caixa, &evento);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    aplicacao = new QApplication(*argc, *argv);
    RegionalFormats::aplicar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString texto = QString::fromUtf8(fuzz::bytes(data, size));

    // One box of each kind for the whole run: everything they hold comes from the text set.
    static TDateEditGMA dataBox;
    dataBox.setText(texto);
    const QDate lida = dataBox.data();
    dataBox.verifica();
    if (lida.isValid() && dataBox.data() != lida)
        fuzz::falha(QStringLiteral("data %1 relida como %2").arg(lida.toString(Qt::ISODate),
                                                                 dataBox.data().toString(Qt::ISODate)));

    static const QString formatos[] = {QStringLiteral("0"), QStringLiteral("#,0.00"), QStringLiteral("#,0.00%"),
                                       QStringLiteral("0.########")};
    static TNumberEdit numero;
    numero.setDisplayFormat(formatos[size % 4]);
    numero.setText(texto);
    foco(numero, QEvent::FocusOut);
    const double valor = numero.valor();
    if (!std::isfinite(valor))
        fuzz::falha(QStringLiteral("número não finito de '%1'").arg(texto));
    foco(numero, QEvent::FocusIn);
    foco(numero, QEvent::FocusOut);
    if (numero.valor() != valor)
        fuzz::falha(QStringLiteral("número %1 relido como %2").arg(valor).arg(numero.valor()));
    return 0;
}
