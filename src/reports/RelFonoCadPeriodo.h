#pragma once

#include "ModeloRelatorio.h"
#include "reports/DmRelFonoPeriodo.h"

// The phonograms whose GRA code was issued in a period, with their performers
// and collectives.
class TRelFonoCadPeriodo : public TqrModeloRelatorio
{
public:
    TRelFonoCadPeriodo();

    // The period texts shown under the title.
    void SetDatIni(const QString& texto) { m_datIni = texto; }
    void SetDatFim(const QString& texto) { m_datFim = texto; }

    // Reads and lays out the list; false when no phonogram falls in the period.
    bool MontaQryFonoCadPeriodo(const QDate& inicio, const QDate& fim, TDmRelFonoPeriodo::Tipo tipo,
                                const QString& arquivoLogo);

    const QList<FonogramaPeriodo>& fonogramas() const { return m_fonogramas; }

private:
    Bloco fonograma(const FonogramaPeriodo& f) const;

    QString m_datIni;
    QString m_datFim;
    QList<FonogramaPeriodo> m_fonogramas;
};
