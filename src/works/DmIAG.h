#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Whose generative-AI elements: a work's (ISRC_obra_elemento_tb, elements
// with ind_uso 'O') or a phonogram's (ISRC_fonograma_elemento_tb, 'F').
enum class LadoIAG { Obra, Fonograma };

// One element row as the window shows and writes it.
struct ElementoIAG
{
    int idElemento = 0; // 0 for none
    QString ferramenta;
    // Stored exactly as given: line breaks, any length, any character.
    QString prompt;
    // Read only: the element's description, empty when the element no longer exists.
    QString descricao;
};

// Data module of the element rows of one work or one phonogram. The two
// sides differ only in table, owner column and usage code. The owner id may
// be any integer: a phonogram being inserted has a negative temporary id.
class TDmIAG : public ModuloDados
{
public:
    explicit TDmIAG(LadoIAG lado, QSqlDatabase db = {}) : ModuloDados(std::move(db)), m_lado(lado) {}

    LadoIAG lado() const { return m_lado; }
    // id_obra or id_fonograma.
    QString colunaDono() const;

    // The owner's rows (owner column, id_elemento, dsc_ferramenta, dsc_prompt,
    // dsc_elemento), by element. A row whose element no longer exists still
    // shows, with a null dsc_elemento.
    Linhas MostraDados(int iId);
    // A row of MostraDados, or of MostraElementos (id and description only), as a record.
    static ElementoIAG registro(const QSqlRecord& linha);
    // The elements offered on this side, by description.
    Linhas MostraElementos();
    // Throws DatabaseError; RegistroExcluido when the row is gone.
    bool Excluir(int iId, int idElemento);
    // True when the owner already has a row for the element.
    bool ValidaElemento(int iId, int iIdElemento);

    // Throw DatabaseError (a key already taken among them).
    void Incluir(int iId, const ElementoIAG& elemento);
    // Rewrites the owner's row of element `idElementoAtual`; RegistroExcluido when it is gone.
    void Alterar(int iId, int idElementoAtual, const ElementoIAG& elemento);

private:
    QString tabela() const;

    LadoIAG m_lado;
};
