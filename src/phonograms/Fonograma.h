#pragma once

#include "phonograms/DmDadosFonograma.h"

#include <QList>
#include <QVariantList>

// Snapshot of a phonogram taken when an alteration starts: its row, its
// holders, their instruments, its collectives and its AI elements, each row
// whole with the values as the database holds them (types and NULLs kept,
// IND_CALC_AUTO included). Cancelling the alteration writes it back.
class TFonograma
{
public:
    explicit TFonograma(TDmDadosFonograma& dm) : m_dm(dm) {}

    void guardaFonograma(int idFonograma);
    void guardaTitInstru();
    void guardaTitular();
    void guardaColetivo();
    void guardaElemento();
    // All five in the order of the alteration's start.
    void guarda(int idFonograma);

    void limpaElemento(int idFonograma);
    void limpaColetivo(int idFonograma);
    void limpaTitInstru(int idFonograma);
    void limpaTitular(int idFonograma);

    // Replaces the phonogram's current rows by the snapshot's, in one
    // transaction. Throws DatabaseError when it cannot (a collective deleted
    // meanwhile, a refused write): nothing is changed and the snapshot stays
    // whole for another try.
    void restauraFonograma();

    int idFonograma() const { return m_idFonograma; }

private:
    using Tabela = TDmDadosFonograma::Tabela;
    QList<QVariantList>& lista(Tabela tabela);

    TDmDadosFonograma& m_dm;
    int m_idFonograma = 0;
    QList<QVariantList> m_fonograma;
    QList<QVariantList> lstTitular;
    QList<QVariantList> lstTitInstru;
    QList<QVariantList> lstColetivo;
    QList<QVariantList> lstElemento;
};
