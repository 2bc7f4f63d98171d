#pragma once

#include "phonograms/DmDadosFonograma.h"
#include "phonograms/Fonograma.h"
#include "phonograms/AvisoFonograma.h"
#include "phonograms/ValidacaoFonograma.h"

#include <optional>

// The life of one phonogram under edit in its window: a new one under a
// temporary id, an alteration under a snapshot, the save with its checks,
// the cancel and the deletion. The window gathers its inputs, calls these,
// shows the messages they answer (in their order) and puts their questions
// to the user; nothing here shows a box.
class EdicaoFonograma
{
public:
    explicit EdicaoFonograma(TDmDadosFonograma& dm) : m_dm(dm) {}

    // What a step did, with the messages to show in their order.
    struct Passo
    {
        bool ok = true;
        QList<AvisoFonograma> avisos;
    };

    // Starts a new phonogram under a temporary id, with the holders of
    // `idCopiaConexo` copied when it is greater than 0; answers the id (in
    // `idFonograma`) and what could not be copied.
    struct Inicio
    {
        int idFonograma = 0;
        QList<AvisoFonograma> avisos;
    };
    Inicio Novo(int idCopiaConexo = 0);
    // Takes the snapshot of a stored phonogram; not ok when its row is gone
    // (deleted by another window).
    Passo Altera(int idFonograma);

    // Attaches the parameters' producer (the holder button of a new own
    // recording); not ok when it could not.
    Passo InserePF(int idFonograma, bool estrangeiro);
    // The default musician and the shares it changes, together or neither.
    Passo IncluiMusicoPadrao(int idFonograma);

    struct Gravacao
    {
        bool ok = false;
        int idFonograma = 0; // the permanent id after a new phonogram's save
        // The input to focus after a failed check.
        CampoFonograma campo = CampoFonograma::Nenhum;
        // The phonogram was deleted by another window: nothing was written,
        // the rows attached under its id meanwhile were removed and the edit
        // is over.
        bool excluido = false;
        // The messages to show, in order; then the question to put, if any.
        // The same save with the answer recorded in the input goes on from
        // there, answering again the messages before the question.
        QList<AvisoFonograma> avisos;
        Pergunta pergunta = Pergunta::Nenhuma;
        AvisoFonograma textoPergunta;
        // Answered Yes to the collective question: the collective window is
        // to be opened instead of saving.
        bool abreColetivo = false;
    };
    // The save of a new phonogram or of an alteration. A new phonogram is
    // checked under its temporary id, then promoted, written and given its
    // code in one transaction; a failure leaves it under the temporary id
    // with nothing lost.
    Gravacao Salva(const EntradaFonograma& entrada);
    // Deletes (the window asked perguntaExclusao first). Ok also when the
    // phonogram was already gone (said so, nothing deleted).
    Passo Exclui(int idFonograma);
    // Discards a new phonogram, or restores the snapshot of an alteration,
    // telling what could not be brought back (a collective deleted meanwhile,
    // the phonogram itself deleted meanwhile). Not ok when the database
    // refused (nothing changed and the snapshot is kept for another try, or
    // let go with Abandona).
    Passo Cancela(int idFonograma);
    // Ends an alteration without restoring: the rows stay as the sub-windows
    // left them.
    void Abandona() { m_instantaneo.reset(); }

    bool temInstantaneo() const { return m_instantaneo.has_value(); }

    // The columns a save writes, from the window's inputs.
    DadosFonograma dados(const EntradaFonograma& entrada);

    static QString perguntaExclusao() { return QStringLiteral("Confirma Exclusão ?"); }
    static QString mensagemErroGravar() { return QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"); }
    static QString mensagemSemParametros()
    {
        return QStringLiteral("Não foi possível gerar o Código ISRC: cadastre os Parâmetros do produtor fonográfico !");
    }

private:
    // The phonogram of an alteration is gone: says so, removes what hangs
    // from its id and ends the alteration.
    Gravacao excluido(int idFonograma);
    // The checks, with the default musician attached when the user said so.
    Gravacao confere(const EntradaFonograma& entrada);

    TDmDadosFonograma& m_dm;
    std::optional<TFonograma> m_instantaneo;
};
