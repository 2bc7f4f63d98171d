#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Values of an Access (Jet) file decoded from their stored bytes, all
// little-endian. libmdb's text formatting is not used for them: it prints
// doubles with 8 or 16 significant digits and no date before 1899-12-30.
namespace DecodificaJet {

qint16 inteiro16(const uchar* bytes);
qint32 inteiro32(const uchar* bytes);
qint64 inteiro64(const uchar* bytes);
float real4(const uchar* bytes);
double real8(const uchar* bytes);

// Currency: a 64-bit count of ten-thousandths.
double moeda(qint64 decimosMilesimos);
// A single-precision number as the decimal it was typed as (0.15f gives 0.15,
// not 0.15000000596...): the shortest text that reads back as the same float.
double simples(float valor);

// A Jet date is a double: days since 1899-12-30, the fraction the time of
// day. Negative values count the days back, while their fraction still
// counts the time forward (-1.25 is 1899-12-29 06:00). Invalid for values
// outside the years 100 to 9999 or not finite. The answer is the stored date
// and time of day in UTC, never through the local time zone: midnight does
// not exist on the days the local clocks moved forward at midnight.
QDateTime dataHora(double serial);
// The stored text: "yyyy-MM-dd" when there is no time of day, else
// "yyyy-MM-dd HH:mm:ss". Empty when the value is not a date.
QString textoDataHora(double serial);

} // namespace DecodificaJet
