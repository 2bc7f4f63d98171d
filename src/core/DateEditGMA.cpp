#include "core/DateEditGMA.h"

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/JanelaDoControle.h"
#include "core/RegionalFormats.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

namespace {

QString formatoData()
{
    return QString::fromLatin1(RegionalFormats::formatoData());
}

} // namespace

TDateEditGMA::TDateEditGMA(QWidget* parent) : QLineEdit(parent), m_dataMin(1900, 1, 1)
{
    // '0' positions are optional digits, so a half-typed date stays in the box until checked.
    setInputMask(QStringLiteral("00/00/0000; "));
    const int largura =
        fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 2 * fontMetrics().averageCharWidth();
    setMinimumWidth(largura);
    setMaximumWidth(largura * 3 / 2);
}

bool TDateEditGMA::vazio() const
{
    return displayText() == textoVazio();
}

QDate TDateEditGMA::data() const
{
    return vazio() ? QDate() : interpreta(displayText());
}

void TDateEditGMA::setData(const QDate& data)
{
    if (data.isValid())
        setText(data.toString(formatoData()));
    else
        clear();
}

QDate TDateEditGMA::interpreta(const QString& texto)
{
    const QStringList partes = texto.split(u'/');
    if (partes.size() != 3)
        return {};
    int valores[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString parte = partes.at(i).trimmed();
        bool ok = false;
        valores[i] = parte.toInt(&ok);
        if (parte.isEmpty() || !ok || valores[i] < 0)
            return {};
    }
    int ano = valores[2];
    if (partes.at(2).trimmed().size() <= 2) {
        // A two-digit year falls within the fifty years either side of today.
        const int base = Clock::today().year() - 50;
        ano += base / 100 * 100;
        if (ano < base)
            ano += 100;
    }
    const QDate resultado(ano, valores[1], valores[0]);
    return resultado.isValid() ? resultado : QDate();
}

bool TDateEditGMA::verifica()
{
    if (vazio())
        return true;
    const QDate lida = interpreta(displayText());
    if (!lida.isValid()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Data Inválida!"));
        return false;
    }
    setText(lida.toString(formatoData()));
    if (m_dataMin.isValid() && lida < m_dataMin) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Data não pode ser menor que ") +
                                               m_dataMin.toString(formatoData()) + QStringLiteral(" !"));
        return false;
    }
    if (m_dataMax.isValid() && lida > m_dataMax) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Data não pode ser maior que ") +
                                               m_dataMax.toString(formatoData()) + QStringLiteral(" !"));
        return false;
    }
    return true;
}

void TDateEditGMA::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        // The click that brought the focus places the cursor afterwards; select once it has.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    }
}

void TDateEditGMA::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_verificando)
        return;
    // Leaving the window (another window, a menu, a popup) is no exit from the box.
    const Qt::FocusReason motivo = event->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return;
    // Only a move to another control of the same window is an exit; a hidden
    // or closing window, or focus cleared by code, is not.
    QWidget* destino = QApplication::focusWidget();
    if (!destino || !isVisible() || janelaDoControle(destino) != janelaDoControle(this))
        return;

    m_verificando = true;
    const bool ok = verifica();
    m_verificando = false;
    if (!ok)
        retomaFoco();
}

void TDateEditGMA::retomaFoco()
{
    // Taking the focus back from inside the focus change is unreliable; do it once the change is done.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}
