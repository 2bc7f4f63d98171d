#pragma once

// What an editing window is doing with its record. One value per state of the
// action bar; never spelled as a letter.
enum class Operacao {
    Nenhuma,    // browsing: nothing being edited
    Inclusao,   // "Novo": a record not yet saved
    Alteracao,  // "Alterar": a saved record being changed
    Exclusao,   // "Excluir": a delete waiting for "Gravar"
    Pesquisa,   // looking a record up
    Visualizacao // read-only
};
