#pragma once

#include "core/FrmFormBasico.h"
#include "maintenance/DmHistoricoModificacoes.h"

class QLabel;
class QTableView;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TModeloLinhas;

// "Histórico de Versões": the program's release notes, version by version
// and by kind of change. Read only.
class TfrmHistoricoModificacoes : public TfrmFormBasico
{
    Q_OBJECT

public:
    // `versaoOld` is the code of the last version the user has seen, as
    // text; "-1" (or no number) means none, and then no version is bold.
    TfrmHistoricoModificacoes(const Abertura& abertura, const QString& nomModulo, const QString& versaoOld,
                              QWidget* parent = nullptr);

    // What a tree node stands for.
    enum class TipoNo { Modulo, Versao, TipoMudanca };
    static constexpr int PapelTipo = Qt::UserRole;
    static constexpr int PapelVersao = Qt::UserRole + 1;
    static constexpr int PapelTipoMudanca = Qt::UserRole + 2;

    QString NomModulo() const { return m_nomModulo; }
    qint64 VersaoOld() const { return m_versaoOld; }

    // Shows what a tree node stands for (click or key in the tree).
    void ArvoreVersaoClick(QTreeWidgetItem* no);
    // Moves down the tree to the row under the grid's cursor.
    void dbgTituloMudancaDblClick();

private:
    void setupUi();
    void FormCreate();
    void mostraLinhas(const Linhas& linhas);
    void mostraDescricao();
    QString rotuloModulo() const;

    QLabel* lblTexto = nullptr;
    QTreeWidget* ArvoreVersao = nullptr;
    QTableView* dbgTituloMudanca = nullptr;
    QTextEdit* dbmDescricao = nullptr;

    QString m_nomModulo;
    qint64 m_versaoOld = -1;
    TDmHistoricoModificacoes m_dm;
    TModeloLinhas* m_modelo = nullptr;
};
