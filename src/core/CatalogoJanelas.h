#pragma once

#include "core/Abertura.h"

#include <QHash>
#include <QString>
#include <functional>

class QMdiSubWindow;
class QWidget;

// The windows the main window can open, by the object name of the menu entry
// that opens them. Each subsystem adds its own windows; a menu entry with no
// window here stays disabled.
class CatalogoJanelas
{
public:
    using Fabrica = std::function<QMdiSubWindow*(const Abertura&)>;

    void registra(const QString& nomeAcao, Fabrica fabrica) { m_fabricas.insert(nomeAcao, std::move(fabrica)); }
    bool contem(const QString& nomeAcao) const { return m_fabricas.contains(nomeAcao); }
    QMdiSubWindow* cria(const QString& nomeAcao, const Abertura& abertura) const;

private:
    QHash<QString, Fabrica> m_fabricas;
};

// Start-up steps that belong to other subsystems; an empty step is skipped.
struct EtapasInicio
{
    // "*PERCENTUAL": the auto-correction run, shown modally over the main window.
    std::function<void(QWidget* janelaPrincipal)> percentual;
    // First run: asks for the producer's data when the database has no parameter row; false when the user cancelled.
    std::function<bool(QWidget* janelaPrincipal)> configuracaoInicial;
    // Warns when the producer's base year is not the current year.
    std::function<void()> verificaAnoBase;
    // Creates the default musician when it is missing.
    std::function<void(int codKemoMusico)> musicoPadrao;
    // Upgrades the database; false when its version still differs from the program's.
    std::function<bool(QWidget* janelaPrincipal, int codKemoMusico)> atualizaBanco;
    // Removes what a run that stopped mid-entry left behind (no window of this run can be editing it).
    std::function<void()> limpaTemporarios;
};
