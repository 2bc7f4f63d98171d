#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>
#include <QString>

// What the society window writes.
struct Sociedade
{
    int idSociedade = 0; // 0 for a new row
    QString sglSociedade;
    QString nome;
    bool nacional = true;
};

// Data module of the authors' societies (ISRC_sociedade_tb). Rows stamped
// with the office's user 'KEMO' belong to the collecting office: Alterar and
// Excluir leave them alone, whatever the window let through.
class TDmSociedade : public ModuloDados
{
public:
    explicit TDmSociedade(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Live societies by name.
    Linhas MostraDados();
    // One row of MostraDados as the record the window edits.
    static Sociedade registro(const QSqlRecord& linha);
    int NewId();
    // False when the row is office-owned (nothing deleted); throws DatabaseError.
    bool Excluir(int iId);

    // Throws DatabaseError.
    int Incluir(const Sociedade& sociedade);
    // False when the row is office-owned (nothing written); throws DatabaseError.
    bool Alterar(const Sociedade& sociedade);
};
