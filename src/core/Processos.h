#pragma once

#include <QString>

namespace Processos {

// The executable's name as the single-instance check compares it: without
// folder, cut before its first ".".
QString nomeBase(const QString& executavel);

// Number of running processes whose executable has the same base name as
// `nomeExe`, compared without regard to case. `procRoot` lets tests supply
// their own process table.
int ContaTasks(const QString& nomeExe, const QString& procRoot = QStringLiteral("/proc"));

} // namespace Processos
