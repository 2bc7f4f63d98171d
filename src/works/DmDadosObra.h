#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One work as the work window reads and writes it (ISRC_obra_tb).
struct Obra
{
    int idObra = 0; // 0 for a new work
    int codObra = 0;
    QString tituloOriginal;
    QString subtitulo;
    QString versao;
    QString codIswc;
    QVariant idGenero; // null: the stored genre stays (none for a new work)
    bool nacional = true;
    bool instrumental = false;
    QString tipIag = QStringLiteral("N");
};

// Data module of the work window: the work row, the genres, the AI-use
// choices and the work's generative-AI element rows.
class TDmDadosObra : public ModuloDados
{
public:
    explicit TDmDadosObra(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The AI-use choices (cdsIAG), in this order: N "NÃO", P "PARCIAL", T "TOTAL".
    struct OpcaoIAG
    {
        QString tipIag;
        QString dscIag;
    };
    static const QList<OpcaoIAG>& cdsIAG();
    // The tip_iag of the choice whose text equals `dsc` ignoring case; "N" when none.
    static QString tipIagDe(const QString& dsc);
    // The text of the choice `tip`; "NÃO" for anything unknown or empty.
    static QString dscIagDe(const QString& tip);

    // The work; none when there is no such row.
    std::optional<Obra> MostraDados(int iId);
    // Live genres by name: id_genero, nome.
    Linhas MostraGenero();
    // True when the work has generative-AI element rows (qryObraElementos).
    bool TemElementosIAG(int iId);
    int NewId();
    int NewCodObra();

    enum class Gravacao { Gravada, ComElementosIAG };
    // Inserts a new work (idObra 0: id_obra and cod_obra drawn inside the
    // save's transaction, so a failed save draws nothing) or updates the
    // stored one; fills idObra and codObra. A work saved as "N" while it has
    // element rows is refused (ComElementosIAG) and nothing is written.
    // Throws DatabaseError; RegistroExcluido when the stored work is gone.
    Gravacao Grava(Obra& obra);

    enum class Exclusao { Excluida, EmUso };
    // Deletes the work with its holders and its AI element rows, in one
    // transaction; a work a phonogram or a medley points at is left whole
    // (EmUso). Throws DatabaseError; RegistroExcluido when the work is gone.
    Exclusao Excluir(int iId);
};
