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
    // Takes the snapshot of a stored phonogram.
    void Altera(int idFonograma);

    // Attaches the parameters' producer (the holder button of a new own
    // recording); false when it could not (its message shown).
    bool InserePF(int idFonograma, bool estrangeiro);

    struct Gravacao
    {
        bool ok = false;
        int idFonograma = 0; // the permanent id after a new phonogram's save
        QString foco;        // the control to focus after a failed check
    };
    // The save of "I" or "A". A new phonogram is checked under its temporary
    // id, then promoted, written and given its code in one transaction; a
    // failure leaves it under the temporary id with nothing lost.
    Gravacao Salva(const EntradaFonograma& entrada, const std::function<void()>& abreColetivo = {});
    // Asks "Confirma Exclusão ?" and deletes; false when No.
    bool Exclui(int idFonograma);
    // Discards a new phonogram, or restores the snapshot of an alteration.
    // False when the restore failed (its error shown; the snapshot is kept).
    bool Cancela(int idFonograma);

    bool temInstantaneo() const { return m_instantaneo.has_value(); }

    // The columns a save writes, from the window's inputs.
    DadosFonograma dados(const EntradaFonograma& entrada);

    static QString mensagemErroGravar() { return QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"); }
    static QString mensagemSemParametros()
    {
        return QStringLiteral("Não foi possível gerar o Código ISRC: cadastre os Parâmetros do produtor fonográfico !");
    }

private:
    TDmDadosFonograma& m_dm;
    std::optional<TFonograma> m_instantaneo;
};
