/*
 * Creates a window by its entry name, or returns null when no factory is registered for that name.
 */
#include "core/CatalogoJanelas.h"

#include <QMdiSubWindow>

QMdiSubWindow* CatalogoJanelas::cria(const QString& nomeAcao, const Abertura& abertura) const
{
    const auto fabrica = m_fabricas.constFind(nomeAcao);
    return fabrica == m_fabricas.cend() ? nullptr : (*fabrica)(abertura);
}
