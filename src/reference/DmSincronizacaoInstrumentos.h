#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <functional>

// An instrument of the pending list or of the replacements offered.
struct InstrumentoListado
{
    int idInstrumento = 0;
    QString nome;
};

// The collecting office's master list of instrument groups and instruments.
struct MestreInstrumentos
{
    struct Grupo
    {
        int id = 0;
        QString nome;
    };
    struct Instrumento
    {
        int id = 0;
        int idGrupo = 0;
        QString nome;
    };
    QList<Grupo> grupos;
    QList<Instrumento> instrumentos;
};

// Data module of the instrument synchronization and of the pending
// instruments: brings ISRC_grupo_instrumento_tb and ISRC_instrumento_tb in
// line with the master list, and replaces withdrawn instruments that
// musicians still play.
class TDmSincronizacaoInstrumentos : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    // The master list as the history database carries it; throws DatabaseError.
    static MestreInstrumentos LeMestre(const QSqlDatabase& historico);

    // A progress line and the bar's value after it (0 to 100); an empty line only moves the bar.
    using Progresso = std::function<void(const QString& linha, int barra)>;

    // The whole run in one transaction: duplicates merged into the lowest id,
    // new groups and instruments, group moves, withdrawals, quoted names.
    // False, with nothing changed and the database's text in `erro`, when a
    // statement fails. Never throws.
    bool Sincroniza(const MestreInstrumentos& mestre, const Progresso& progresso, QString* erro = nullptr);

    // Withdrawn instruments, by name.
    Linhas MostraPendentes();
    // One row of MostraPendentes or MostraInstrumentos.
    static InstrumentoListado registro(const QSqlRecord& linha);
    // Live instruments, by name: the replacements offered.
    Linhas MostraInstrumentos();

    enum class Substituicao {
        Substituido,
        SubstitutoInexistente, // no live instrument has that name; nothing changed
        Erro,                  // the database refused; nothing changed
    };
    // Every musician row of the pending instrument passes to the live
    // instrument named `nomeSubstituto`, and the pending one is deleted.
    Substituicao Substitui(int idPendente, const QString& nomeSubstituto, QString* erro = nullptr);

    static QString linhaErro() { return QStringLiteral("Erro ao sincronizar instrumentos!"); }

    // A musician's share depends on the instruments he plays. A run or a
    // replacement that merges, removes or moves to another group instruments
    // that musicians play calls this inside its transaction, on its connection,
    // with the phonograms concerned (ids ascending); a throw undoes everything.
    // The phonograms register it: this layer cannot calculate shares.
    using RecalculoMusicos = std::function<void(const QSqlDatabase& db, const QList<int>& fonogramas)>;
    static void registraRecalculo(RecalculoMusicos recalculo);
};
