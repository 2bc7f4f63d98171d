#pragma once

#include "phonograms/DmDadosFonograma.h"

#include <QList>
#include <QMap>
#include <QStringList>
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

    struct Restauracao
    {
        // The phonogram was deleted meanwhile: nothing was brought back and
        // the rows still hanging from its id were removed.
        bool fonogramaExcluido = false;
        // Collectives deleted meanwhile, by name (their code when the
        // snapshot has none): their association is not brought back and
        // their members come back as interpreters of no collective.
        QStringList coletivosExcluidos;
    };
    // Replaces the phonogram's current rows by the snapshot's, in one
    // transaction. Throws DatabaseError when the database refuses: nothing is
    // changed and the snapshot stays whole for another try.
    Restauracao restauraFonograma();

    int idFonograma() const { return m_idFonograma; }

private:
    using Tabela = TDmDadosFonograma::Tabela;
    QList<QVariantList>& lista(Tabela tabela);
    // Every collective the snapshot refers to, associated or through a member.
    QList<int> coletivos() const;
    static int colunaColetivo();

    TDmDadosFonograma& m_dm;
    int m_idFonograma = 0;
    QList<QVariantList> m_fonograma;
    QList<QVariantList> lstTitular;
    QList<QVariantList> lstTitInstru;
    QList<QVariantList> lstColetivo;
    QList<QVariantList> lstElemento;
    // Names of the collectives the snapshot refers to, read when it was taken.
    QMap<int, QString> m_nomesColetivos;
};
