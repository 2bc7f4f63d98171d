#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>

// What the collective window writes (ISRC_coletivo_tb).
struct Coletivo
{
    int idColetivo = 0;  // 0 for a new row
    int codColetivo = 0; // drawn by Incluir; shown, never written
    QString nome;
    QString pseudonimo;
    QString codCae;
    bool internacional = false; // stored as is_nacional, its negation
    // Unset keeps what the row holds (a text that matched no country or kind).
    std::optional<QString> sigla;
    std::optional<int> idColetivoTipo;
};

// A membership of a holder in a collective (ISRC_titular_coletivo_tb).
struct MembroColetivo
{
    int idTitularColetivo = 0; // 0 for a new row
    int idColetivo = 0;
    int idTitular = 0;
    QDate dtEntrada; // null stores NULL
    QDate dtSaida;
};

// Data module of the collectives and their members. A collective credited on
// a phonogram cannot be deleted; deleting a collective leaves its member rows.
class TDmColetivo : public ModuloDados
{
public:
    explicit TDmColetivo(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Live collectives whose name contains `pFiltro` (any case, accented letters
    // included), by name. `idIncluido`, when not 0, is listed even when its name
    // does not match: a collective just saved stays in view.
    Linhas MostraDados(const QString& pFiltro, int idIncluido = 0);
    // The one live collective, as a list row.
    Linhas MostraColetivo(int iId);
    // One row of MostraDados or MostraColetivo as the record the window edits.
    static Coletivo registro(const QSqlRecord& linha);
    // The drop-downs: countries (id_pais, sigla) and live kinds (id_coletivo_tipo, descricao).
    Linhas MostraSiglas();
    Linhas MostraTipos();
    // Live members of a collective, by name, with the holder's name and its
    // principal pseudonym (null when it has none).
    Linhas MostraColetivoTitular(int iIdColetivo);
    // One row of MostraColetivoTitular as the membership the window edits;
    // a holder left null reads as 0.
    static MembroColetivo registroMembro(const QSqlRecord& linha);
    // The holder when it may be a member: live holder of a live person who is a
    // performer, a musician or a phonographic producer. Columns id_titular,
    // nome_razao, pseudonimo; empty when not.
    Linhas MostraTitular(int iIdTitular);
    // Name of the holder's person when it may be a member (as MostraTitular); none when not.
    std::optional<QString> NomeMembroPossivel(int iIdTitular);
    // Name of the holder's person, whatever its roles; empty when none.
    QString PegaNomeTitular(int iIdTitular);

    int NewId();
    int NewCodColetivo();
    int NewTitularColetivo();

    // Inserts (new id and code, dt_inclusao now) and alters (dt_alteracao now);
    // both stamp usuario. Answer the row's id. Throw DatabaseError.
    int Incluir(const Coletivo& coletivo);
    void Alterar(const Coletivo& coletivo);
    int IncluirTitular(const MembroColetivo& membro);
    void AlterarTitular(const MembroColetivo& membro);

    // True when a phonogram credits the collective (FONOGRAMA_COLETIVO, a
    // phonogram's holder row or the phonogram's own collective column).
    bool CreditadoEmFonograma(int iId);
    // False, and nothing deleted, when the collective is credited on a
    // phonogram. Throws DatabaseError.
    bool Excluir(int iId);
    // Throws DatabaseError.
    bool ExcluirColetivoTitular(int iId);
};
