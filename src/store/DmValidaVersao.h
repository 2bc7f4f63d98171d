#pragma once

#include "store/PassosAtualizacao.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// How far the upgrade has come, for whoever shows it. The three lines are
// 1 "Verificação de Versão", 2 "Atualização do Banco de Dados" and
// 3 "Atualização de Versão".
struct ProgressoAtualizacao
{
    enum class Evento {
        Inicio, // work on the line begins
        Ok,     // the line ended well
        Erro,   // the line failed
        Passo   // a step of the chain begins (de -> para), on line 2
    };
    Evento evento;
    int linha = 0;
    QString de;
    QString para;
};
using RelatoAtualizacao = std::function<void(const ProgressoAtualizacao&)>;

struct ResultadoAtualizacao
{
    enum class Situacao {
        JaAtualizada,   // the stored version was the program's: no step ran (a pending synchronization may have)
        Atualizada,     // every step ran (see sincronizou and sincronizacaoFalhou for the reference data)
        SemVersao,      // no stored version: nothing done
        MaisNova,       // the database is newer than the program: nothing done
        VersaoSemPasso, // a version no step starts from (a damaged value): nothing done
        Falha           // a step failed: rolled back, the database stays at versaoFinal
    };
    Situacao situacao = Situacao::SemVersao;
    QString versaoInicial;
    QString versaoFinal;
    int passos = 0;
    // The database's own text of the failure.
    QString erro;
    // The reference-data synchronization ran after the steps and failed (rolled back; erro holds why).
    bool sincronizacaoFalhou = false;
    // A synchronization ran and committed (after the steps, or one a previous run left pending).
    bool sincronizou = false;

    // The database ended at the program's version with everything done.
    bool sucesso() const
    {
        return (situacao == Situacao::JaAtualizada || situacao == Situacao::Atualizada) && !sincronizacaoFalhou;
    }
};

// The schema upgrade: reads the version a database carries, runs the chain
// of steps up to the program's version, each step and its version stamp in
// one transaction, and then brings the reference tables in line with the
// lookup database. Each step marks the synchronization as pending in the
// database (the counter row "sincronizacao_pendente"); the synchronization
// removes the mark when it commits, and until then every run tries it again.
// Works on any open connection, not only the program's.
class TDmValidaVersao
{
public:
    explicit TDmValidaVersao(ContextoAtualizacao contexto);

    // The program's connections (CnxMain, cnxBaseLookup, cnxBaseAuxiliar).
    static ContextoAtualizacao contextoPrograma(int codKemoMusico);

    // The stored version: `versao` of the first parameter row (empty when
    // there is none); "1.4.0" when that column is missing; "1.3.0" when the
    // pseudonym table is missing.
    QString VersaoAtual() const;

    // True when the stored version is exactly `versaoAplicacao`.
    bool ValidaVersao(const QString& versaoAplicacao) const;

    // The whole upgrade up to `versaoAplicacao`, the indexes of a new
    // database and, when a step ran or an earlier synchronization failed, the
    // synchronization. Never throws.
    ResultadoAtualizacao AtualizaBase(const QString& versaoAplicacao, const RelatoAtualizacao& relato = {});

    // Only the steps, from the stored version until `ate`: no indexes, no
    // synchronization. Tests build databases at old versions with it.
    ResultadoAtualizacao executaCadeia(const QString& ate, const RelatoAtualizacao& relato = {});

    // Brings the reference tables in line with the lookup database, in a
    // transaction of its own that also clears the mark of a pending
    // synchronization. False when the context has no lookup database (nothing
    // done). Throws DatabaseError (after rolling back).
    bool SincronizaLookup();

    // "2.1.03" gives 2103; text that is not a number gives 0.
    static int numeroVersao(const QString& versao);
    // How many tables of the reference list the synchronization handles for
    // the version with this code in the history database.
    static int quantidadeTabelasSincronizadas(int codVersao);

private:
    void executaPasso(const PassoAtualizacao& passo);
    int codigoVersao(const QString& versao) const;

    ContextoAtualizacao m_contexto;
};
