#pragma once

#include "phonograms/DmDadosFonograma.h"
#include "phonograms/Fonograma.h"
#include "phonograms/ValidacaoFonograma.h"

#include <functional>
#include <optional>

// The life of one phonogram under edit in its window: a new one under a
// temporary id, an alteration under a snapshot, the save with its checks,
// the cancel and the deletion. The window gathers its inputs, calls these and
// shows what they answer; messages and questions go through Dialogs from here.
class EdicaoFonograma
{
public:
    explicit EdicaoFonograma(TDmDadosFonograma& dm) : m_dm(dm) {}

    // Starts a new phonogram under a temporary id, with the holders of
    // `idCopiaConexo` copied when it is greater than 0; answers the id.
    int Novo(int idCopiaConexo = 0);
    // Takes the snapshot of a stored phonogram; false when its row is gone
    // (deleted by another window; the message shown).
    bool Altera(int idFonograma);

    // Attaches the parameters' producer (the holder button of a new own
    // recording); false when it could not (its message shown).
    bool InserePF(int idFonograma, bool estrangeiro);

    struct Gravacao
    {
        bool ok = false;
        int idFonograma = 0; // the permanent id after a new phonogram's save
        QString foco;        // the control to focus after a failed check
        // The phonogram was deleted by another window: nothing was written,
        // the rows attached under its id meanwhile were removed and the edit
        // is over (the message shown).
        bool excluido = false;
    };
    // The save of "I" or "A". A new phonogram is checked under its temporary
    // id, then promoted, written and given its code in one transaction; a
    // failure leaves it under the temporary id with nothing lost.
    Gravacao Salva(const EntradaFonograma& entrada, const std::function<void()>& abreColetivo = {});
    // Asks "Confirma Exclusão ?" and deletes; false when No. True also when
    // the phonogram was already gone (the message shown, nothing deleted).
    bool Exclui(int idFonograma);
    // Discards a new phonogram, or restores the snapshot of an alteration,
    // telling what could not be brought back (a collective deleted meanwhile,
    // the phonogram itself deleted meanwhile). False when the database
    // refused (its error shown; nothing changed and the snapshot is kept for
    // another try, or let go with Abandona).
    bool Cancela(int idFonograma);
    // Ends an alteration without restoring: the rows stay as the sub-windows
    // left them.
    void Abandona() { m_instantaneo.reset(); }

    bool temInstantaneo() const { return m_instantaneo.has_value(); }

    // The columns a save writes, from the window's inputs.
    DadosFonograma dados(const EntradaFonograma& entrada);

    static QString mensagemErroGravar() { return QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"); }
    static QString mensagemSemParametros()
    {
        return QStringLiteral("Não foi possível gerar o Código ISRC: cadastre os Parâmetros do produtor fonográfico !");
    }

private:
    // The phonogram of an alteration is gone: says so, removes what hangs
    // from its id and ends the alteration.
    Gravacao excluido(int idFonograma);

    TDmDadosFonograma& m_dm;
    std::optional<TFonograma> m_instantaneo;
};
