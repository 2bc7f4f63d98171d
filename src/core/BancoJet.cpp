/*
 * Detects Access files by their header and holds one conversion function set at start-up; a later
 * registration replaces the earlier one.
 */
#include "core/BancoJet.h"

#include <QFile>

namespace {

BancoJet::Conversor& registrado()
{
    static BancoJet::Conversor conversor;
    return conversor;
}

} // namespace

bool BancoJet::ehJet(const QString& arquivo)
{
    QFile banco(arquivo);
    if (!banco.open(QIODevice::ReadOnly))
        return false;
    // A file that cannot be opened, or that is shorter than 20 bytes, never counts as Jet.
    const QByteArray inicio = banco.read(20);
    return inicio.size() == 20 && inicio.startsWith(QByteArrayLiteral("\x00\x01\x00\x00")) &&
           inicio.mid(4, 15) == QByteArrayLiteral("Standard Jet DB");
}

void BancoJet::registraConversor(Conversor conversor)
{
    registrado() = std::move(conversor);
}

const BancoJet::Conversor& BancoJet::conversor()
{
    return registrado();
}
