#pragma once

#include "core/FrmFormBasico.h"
#include "core/Linhas.h"
#include "core/ModeloLinhas.h"

#include <functional>

class QTableView;
class TfraIAEC;

// The list-and-edit register window: the editing frame on top, a read-only
// grid over the rows, and below it a panel of inputs that is enabled only
// while a record is being inserted or altered. Moving through the grid shows
// the current row in the inputs; a double click on the grid alters.
//
// A register window derives from it, builds its inputs on painel(), names its
// grid and its columns, and supplies the data through the hooks below; the
// frame protocol and the common messages live here:
//   "Não existe nenhum registro a ser alterado !" (alter on an empty list),
//   "Confirma Exclusão ?" then "O registro não pode ser excluído !",
//   "O registro não pode ser alterado !" (protected row),
//   "Ocorreu um erro ao gravar, verifique os dados !" (the database refused a save).
//
// The list is read when the window is first shown (after the opener has set
// the owning record's key); a window of an unowned table may call MostraDados()
// at the end of its constructor instead.
class TfrmListaEdicao : public TfrmFormBasico
{
    Q_OBJECT

public:
    // `campoChave`: the key column of the rows, used to delete, alter and find a row again.
    TfrmListaEdicao(const QString& campoChave, const Abertura& abertura = {}, QWidget* parent = nullptr);

    TfraIAEC* fraIAEC1() const { return m_frame; }
    QTableView* grade() const { return m_grade; }
    TModeloLinhas* modelo() const { return m_modelo; }
    // The inputs go here; it has no layout until the window gives it one.
    QWidget* painel() const { return m_painel; }

    // Reads the list again, keeping the current row (by key, else by position).
    void MostraDados();
    bool temLinhas() const;
    // The current row; with no rows, a record of the list's columns, all null.
    QSqlRecord linhaAtual() const;
    QVariant chaveAtual() const;
    // Makes the row with that key current; false when it is not in the list.
    bool selecionaChave(const QVariant& chave);

    // The switches for the differences between registers.
    // Consultation only: new, alter and delete stay disabled.
    void setConsulta(bool consulta);
    bool consulta() const { return m_consulta; }
    // Rows that can be neither altered nor deleted (office-owned rows): while
    // such a row is current the alter and delete buttons are disabled, and the
    // callbacks refuse it should they be reached.
    void setLinhaProtegida(std::function<bool(const QSqlRecord&)> protegida);
    // A failed save shows the database's own text before the common message (default on).
    void setMostraErroBanco(bool mostra) { m_mostraErroBanco = mostra; }
    // A refused save re-reads the list, so it shows what the database holds now (default off).
    void setRelerAposErro(bool reler) { m_relerAposErro = reler; }
    // The Delete key in the grid presses the delete button (default off).
    void setTeclaDeleteExclui(bool exclui) { m_teclaDeleteExclui = exclui; }

    // A row stamped with the collecting office's user 'KEMO'.
    static bool linhaDoEscritorio(const QSqlRecord& linha);

protected:
    // The list (the data module's MostraDados).
    virtual Linhas lerLinhas() = 0;
    // Current row into the inputs.
    virtual void carregaCampos(const QSqlRecord& linha) = 0;
    // Inputs emptied and given their defaults for a new record.
    virtual void limpaCampos() = 0;
    // The checks of a save, in order; a failing check shows its message
    // (Dialogs), focuses its input and answers false.
    virtual bool valida(QChar) { return true; }
    // Stores the inputs: 'I' a new row (stamped with RetornaUsuario() and the
    // time), 'A' the row with key `chave`. Answers the key of the row written.
    // Throws DatabaseError when the database refuses.
    virtual QVariant gravaRegistro(QChar operacao, const QVariant& chave) = 0;
    // Deletes the row (the data module's Excluir); false when it could not.
    virtual bool excluiRegistro(const QVariant& chave) = 0;

    // Optional: extra refusal of an insert or alter after the common checks.
    virtual bool aoIncluir() { return true; }
    virtual bool aoAlterar() { return true; }
    // Optional: other controls that follow the editing state (true while editing).
    virtual void travaControles(QChar, bool) {}
    // The input focused when an edit starts: the panel's first one by default.
    virtual QWidget* primeiroCampo() const;

    void aoMostrar() override;

private:
    void instalaCallbacks();
    void linhaMudou();
    void carregaLinhaAtual();
    void focaPrimeiroCampo();
    void aplicaRegrasDaLinha();
    int linhaCorrente() const;
    void selecionaLinha(int linha);

    bool FormInsere();
    bool FormAltera();
    void FormDeleta();
    bool FormGrava(QChar operacao);
    void FormCancela();
    void FormLock(QChar operacao, bool editando);

    QString m_campoChave;
    TfraIAEC* m_frame = nullptr;
    QTableView* m_grade = nullptr;
    TModeloLinhas* m_modelo = nullptr;
    QWidget* m_painel = nullptr;
    QVariant m_chaveEdicao;
    std::function<bool(const QSqlRecord&)> m_protegida;
    bool m_consulta = false;
    bool m_mostraErroBanco = true;
    bool m_relerAposErro = false;
    bool m_teclaDeleteExclui = false;
    bool m_listaLida = false;
};
