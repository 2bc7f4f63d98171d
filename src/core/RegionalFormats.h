#pragma once

// The program works in Brazilian Portuguese formats whatever the desktop's
// locale: currency "R$", thousands ".", decimal ",", dates "dd/MM/yyyy",
// times "HH:mm:ss".
namespace RegionalFormats {

void aplicar();

inline const char* formatoData()
{
    return "dd/MM/yyyy";
}
inline const char* formatoHora()
{
    return "HH:mm:ss";
}

} // namespace RegionalFormats
