/*
 * Builds the list-and-edit controller on the body and reads the list at first show, unless it was
 * read already.
 */
#include "core/FrmListaEdicao.h"

TfrmListaEdicao::TfrmListaEdicao(const QString& campoChave, const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent)
{
    // The controller takes the window itself as its hooks and lays its parts out on corpo().
    m_lista = new ControladorListaEdicao(*this, campoChave, corpo());
}

void TfrmListaEdicao::aoMostrar()
{
    // Skips a second read when a window of an unowned table has already called MostraDados() in
    // its constructor.
    if (!m_lista->listaLida())
        m_lista->MostraDados();
}
