#pragma once

#include <QString>
#include <optional>

// A code typed by the user (a medley's code, a work's id): a decimal integer,
// blanks around it allowed. "12A", "1e3", "" and values past the integer
// range answer nothing, so a typed code never reaches SQL as text.
std::optional<int> codigoDecimal(const QString& texto);
