#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"
#include "core/Operacao.h"

#include <QList>
#include <QString>
#include <optional>

// A holder found for the work side: an author or a publisher.
struct TitularObra
{
    int idTitular = 0;
    QString nomeRazao;
    int idPseudonimo = 0; // 0 when none
    QString pseudonimo;
};

// One holder row of a work, as the holder window shows and writes it.
struct LinhaObraTitular
{
    int idObraTitular = 0; // 0 for a new row
    int idObra = 0;
    int idTitular = 0;                // 0 when the row has none
    int idPseudonimo = 0;             // 0 writes NULL
    int idCategoria = 0;              // 0 keeps the stored category
    std::optional<double> pctAutoral; // none writes NULL
};

// An authorship category as the holder window offers it.
struct CategoriaObra
{
    int idCategoria = 0;
    QString descricao;
    double pctMax = 0;
};

// Data module of the holders of a work (ISRC_obra_titular_tb).
class TDmObraTitular : public ModuloDados
{
public:
    explicit TDmObraTitular(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The live rows of work iId with their category, holder name and
    // pseudonym, in the order they were added.
    Linhas MostraDados(int iId);
    // A row of MostraDados as a record.
    static LinhaObraTitular registro(const QSqlRecord& linha);
    // Live authorship categories by name.
    QList<CategoriaObra> MostraCategoria();
    // The holder, when it and its person are live and the person is an author
    // or a publisher. With a pseudonym (not 0) that pseudonym, which must be
    // the holder's; without one the holder's principal pseudonym, if any.
    std::optional<TitularObra> MostraTitular(int Pr_id_Titular, int Pr_id_Pseudonimo);
    // "NOME (PSEUDÔNIMO)"; the parentheses stay empty without a pseudonym.
    QString PegaNomeTitular(int Pr_id_Titular, int Pr_id_Pseudonimo);
    // True when another live row of the work has the same holder and category;
    // with sTipoOpr other than Inclusao the row iId itself is left out.
    bool ValidaTitular(int iId, int iIdObra, int iIdTitular, int iIdCategoria, Operacao sTipoOpr);
    // The shares of the work's live rows: all of them for "I", all but row iId otherwise.
    QList<double> Aux(int iId, int iIdObra, Operacao sTipo);
    int NewId();
    // Throws DatabaseError; RegistroExcluido when the row is gone.
    bool Excluir(int iId);

    // Inserts (key drawn inside the save's transaction) or updates the row;
    // answers its key. Throws DatabaseError; RegistroExcluido when the work
    // (insert) or the row (update) is gone.
    int Grava(const LinhaObraTitular& linha);
};
