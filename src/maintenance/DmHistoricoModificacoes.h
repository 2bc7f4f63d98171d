#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlDatabase>

// One row of any of the lists, as the window uses it; a column a list lacks stays empty.
struct NotaHistorico
{
    qint64 codVersao = 0;
    qint64 codTipo = 0;
    QString dscVersao;
    QString titulo;
    QString descricao;
};

// The release notes of the history database carried inside the program:
// versions with at least one released note, the kinds of change of a version
// and the notes of one kind. Every list has the columns TITULO and
// DSC_DESCRICAO that the version history window shows.
class TDmHistoricoModificacoes : public ModuloDados
{
public:
    // Newest release first: COD_VERSAO, DSC_VERSAO and TITULO ("2.1.03 - dd/MM/yyyy"), DATA.
    Linhas MostraVersao() const;
    // Kinds of change of a version in alphabetical order: TITULO, COD_VERSAO, COD_TIPO.
    Linhas MostraTipoMudanca(qint64 codVersao) const;
    // Notes of a version and kind by title: TITULO, DSC_DESCRICAO, COD_VERSAO, NOM_TIPO.
    Linhas MostraMudanca(qint64 codVersao, qint64 codTipo) const;
    static NotaHistorico registro(const QSqlRecord& linha);

private:
    // The history connection of the connection module, looked up at each use so
    // that nothing here holds it open when the module closes it.
    static QSqlDatabase banco();
};
