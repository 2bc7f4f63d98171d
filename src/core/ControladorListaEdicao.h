#pragma once

#include "core/Linhas.h"
#include "core/Operacao.h"

#include <QObject>
#include <QSqlRecord>
#include <QVariant>
#include <functional>

class QAbstractProxyModel;
class QTableView;
class QVBoxLayout;
class QWidget;
class TfraIAEC;
class TModeloLinhas;

// What a list-and-edit part asks of its owner. The four pure hooks are the
// register itself; the rest have defaults.
class GanchosListaEdicao
{
public:
    virtual ~GanchosListaEdicao() = default;

    // The list (the data module's MostraDados).
    virtual Linhas lerLinhas() = 0;
    // Current row into the inputs; with no rows, a record of the list's columns, all null.
    virtual void carregaCampos(const QSqlRecord& linha) = 0;
    // Inputs emptied and given their defaults for a new record.
    virtual void limpaCampos() = 0;
    // Stores the inputs: Inclusao a new row, Alteracao the row with key `chave`.
    // Answers the key of the row written. Throws DatabaseError when the database refuses.
    virtual QVariant gravaRegistro(Operacao operacao, const QVariant& chave) = 0;
    // Deletes the row (the data module's Excluir); false when a rule keeps it.
    virtual bool excluiRegistro(const QVariant& chave) = 0;

    // The checks of a save, in order; a failing check shows its message
    // (Dialogs), focuses its input and answers false.
    virtual bool valida(Operacao) { return true; }
    // Extra refusal of an insert, alter or delete after the common checks; a
    // refused delete has shown its own message and is not asked about.
    virtual bool aoIncluir() { return true; }
    virtual bool aoAlterar() { return true; }
    virtual bool aoExcluir() { return true; }
    // Other controls that follow the editing state (true while editing).
    virtual void travaControles(Operacao, bool) {}
    // The input focused when an edit starts; nullptr: the panel's first.
    virtual QWidget* primeiroCampo() const { return nullptr; }
};

// Object names of the three widgets of a list-and-edit part, which tests look up.
struct NomesListaEdicao
{
    QString frame = QStringLiteral("fraIAEC1");
    QString grade = QStringLiteral("dbgLista");
    QString painel = QStringLiteral("pnlDados");
};

// One list-and-edit part of a window: the editing frame, a read-only grid over
// the rows and a panel of inputs enabled only while a record is inserted or
// altered. Moving through the grid shows the current row in the inputs; a
// double click alters. It owns the frame protocol and its messages:
//   "Não existe nenhum registro a ser alterado !" (alter on an empty list),
//   "Confirma Exclusão ?" then "O registro não pode ser excluído !",
//   "O registro não pode ser alterado !" (protected row),
//   and a refused save: the database's text, then "Ocorreu um erro ao gravar,
//   verifique os dados !" (avisaGravacaoRecusada); a save or delete whose
//   row is gone (RegistroExcluido) shows that message alone.
// Messages carry the caption of the window that holds the part.
//
// The part builds its widgets on `area` in a vertical layout (frame bar,
// grid, panel); the owner gives the panel its inputs and may insert more rows
// in layout(). A master–detail window holds two parts joined by ligaDetalhe().
class ControladorListaEdicao : public QObject
{
    Q_OBJECT

public:
    using Nomes = NomesListaEdicao;

    // `campoChave`: the key column of the rows, used to delete, alter and find a row again.
    ControladorListaEdicao(GanchosListaEdicao& ganchos, const QString& campoChave, QWidget* area,
                           const Nomes& nomes = {});

    TfraIAEC* frame() const { return m_frame; }
    QTableView* grade() const { return m_grade; }
    TModeloLinhas* modelo() const { return m_modelo; }
    // The inputs go here; it has no layout until the owner gives it one.
    QWidget* painel() const { return m_painel; }
    QVBoxLayout* layout() const { return m_layout; }

    // Reads the list again, keeping the current row (by key, else by position).
    void MostraDados();
    // Reads the list again and makes the row with `chave` current, else the first.
    void MostraDados(const QVariant& chave);
    bool listaLida() const { return m_listaLida; }
    bool temLinhas() const;
    bool editando() const;
    QSqlRecord linhaAtual() const;
    QVariant chaveAtual() const;
    // Makes the row with that key current; false when it is not in the list.
    bool selecionaChave(const QVariant& chave);

    // Consultation only: new, alter and delete stay disabled.
    void setConsulta(bool consulta);
    bool consulta() const { return m_consulta; }
    // Rows that can be neither altered nor deleted (office-owned rows): while
    // such a row is current alter and delete are disabled, and refused should
    // they be reached.
    void setLinhaProtegida(std::function<bool(const QSqlRecord&)> protegida);
    // With an empty list, alter and delete are disabled instead of answering
    // the empty-list message (default off).
    void setSoComLinhas(bool soComLinhas);
    // A refused save shows the database's text before the common message (default on).
    void setMostraErroBanco(bool mostra) { m_mostraErroBanco = mostra; }
    // A refused save re-reads the list, so it shows what the database holds now (default off).
    void setRelerAposErro(bool reler) { m_relerAposErro = reler; }
    // A refused save (a gone row too) shows the database's text alone, in the
    // default error box (default off).
    void setSoErroBanco(bool so) { m_soErroBanco = so; }
    // The Delete key in the grid presses the delete button (default off).
    void setTeclaDeleteExclui(bool exclui) { m_teclaDeleteExclui = exclui; }
    // "Excluir" marks the current row and "Gravar" deletes it, asking first;
    // a refusal or a "no" keeps the row marked until "Cancelar" (default off).
    void setExclusaoNaGravacao(bool naGravacao);
    // The grid shows the rows through `apresentacao` (row for row, as a
    // QIdentityProxyModel), for colours or hints of its own.
    void setApresentacao(QAbstractProxyModel* apresentacao);

    // Joins `detalhe` to this part as its master: a change of the current row
    // here reloads the detail from its first row; while either edits, the
    // other's frame and grid are locked; the detail's frame works only while
    // this list has a row to hang its records on.
    void ligaDetalhe(ControladorListaEdicao* detalhe);

    // A row stamped with the collecting office's user 'KEMO'.
    static bool linhaDoEscritorio(const QSqlRecord& linha);

Q_SIGNALS:
    // The current row changed and the inputs show it.
    void linhaAtualMudou();

private:
    int linhaCorrente() const;
    // Reads the list; the row with `chave` becomes current, else the one at `posicao` (or the last).
    void releLista(const QVariant& chave, int posicao);
    void selecionaLinha(int linha);
    void linhaMudou();
    void carregaLinhaAtual();
    void aplicaRegrasDaLinha();
    void aplicaVinculo();
    void recarregaDoMestre();
    void focaPrimeiroCampo();
    QWidget* primeiroCampoDoPainel() const;
    QString titulo() const;
    void conectaGrade();

    bool FormInsere();
    bool FormAltera();
    void FormDeleta();
    // Deletes the current row after the checks and the question; false when
    // nothing was tried (a refusal, a "no", no row).
    bool exclui();
    bool FormGrava(Operacao operacao);
    void FormCancela();
    void FormLock(Operacao operacao, bool editando);

    GanchosListaEdicao& m_ganchos;
    QString m_campoChave;
    TfraIAEC* m_frame = nullptr;
    QTableView* m_grade = nullptr;
    TModeloLinhas* m_modelo = nullptr;
    QWidget* m_painel = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QVariant m_chaveEdicao;
    std::function<bool(const QSqlRecord&)> m_protegida;
    ControladorListaEdicao* m_mestre = nullptr;
    ControladorListaEdicao* m_detalhe = nullptr;
    bool m_consulta = false;
    bool m_soComLinhas = false;
    bool m_mostraErroBanco = true;
    bool m_soErroBanco = false;
    bool m_relerAposErro = false;
    bool m_teclaDeleteExclui = false;
    bool m_listaLida = false;
};
