/*
 * Reads the bytes of a Jet file as values: little-endian integers, floats rebuilt from their bit
 * patterns, currency scaled from ten-thousandths, single-precision numbers widened to their
 * shortest decimal, and day serials turned into UTC date-times and their text.
 */
#include "store/DecodificaJet.h"

#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

const QDate dataBase(1899, 12, 30);
constexpr double segundosPorDia = 86400.0;

} // namespace

qint16 DecodificaJet::inteiro16(const uchar* bytes)
{
    return qFromLittleEndian<qint16>(bytes);
}

qint32 DecodificaJet::inteiro32(const uchar* bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

qint64 DecodificaJet::inteiro64(const uchar* bytes)
{
    return qFromLittleEndian<qint64>(bytes);
}

float DecodificaJet::real4(const uchar* bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float valor = 0;
    // memcpy carries the bits into the float without reinterpreting the pointer, which keeps the
    // exact stored pattern.
    std::memcpy(&valor, &bits, sizeof valor);
    return valor;
}

double DecodificaJet::real8(const uchar* bytes)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double valor = 0;
    std::memcpy(&valor, &bits, sizeof valor);
    return valor;
}

double DecodificaJet::moeda(qint64 decimosMilesimos)
{
    // For example, a stored 12345 gives 1.2345.
    return static_cast<double>(decimosMilesimos) / 10000.0;
}

double DecodificaJet::simples(float valor)
{
    // Infinite and NaN values are widened as they are, without the text round trip.
    if (!std::isfinite(valor))
        return valor;
    char texto[64];
    const std::to_chars_result fim = std::to_chars(texto, texto + sizeof texto, valor);
    double resultado = valor;
    // If the text cannot be read back, resultado keeps the plain widened float it started with.
    std::from_chars(texto, fim.ptr, resultado);
    return resultado;
}

QDateTime DecodificaJet::dataHora(double serial)
{
    // Days from 1899-12-30 to 0100-01-01 and to 9999-12-31, the range Jet accepts.
    if (!std::isfinite(serial) || serial < -657435.0 || serial >= 2958466.0)
        return {};
    const double dias = std::trunc(serial);
    const double fracao = std::fabs(serial - dias);
    // The fraction is rounded to whole seconds, so anything under half a second is lost.
    qint64 segundos = std::llround(fracao * segundosPorDia);
    qint64 diasInteiros = static_cast<qint64>(dias);
    // A fraction that rounds up to a whole day moves to the next day's midnight.
    if (segundos >= static_cast<qint64>(segundosPorDia)) {
        segundos -= static_cast<qint64>(segundosPorDia);
        ++diasInteiros;
    }
    return QDateTime(dataBase.addDays(diasInteiros), QTime(0, 0).addSecs(static_cast<int>(segundos)), Qt::UTC);
}

QString DecodificaJet::textoDataHora(double serial)
{
    const QDateTime momento = dataHora(serial);
    if (!momento.isValid())
        return {};
    // For example, 2.0 gives "1900-01-01" and 2.5 gives "1900-01-01 12:00:00".
    if (momento.time() == QTime(0, 0))
        return momento.date().toString(QStringLiteral("yyyy-MM-dd"));
    return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
