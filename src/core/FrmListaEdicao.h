#pragma once

#include "core/ControladorListaEdicao.h"
#include "core/FrmFormBasico.h"
#include "core/ModeloLinhas.h"

class QTableView;
class TfraIAEC;

// A register window that is one list-and-edit part (ControladorListaEdicao):
// the editing frame on top, the grid, and below it the panel of inputs. The
// window derives from it, builds its inputs on painel(), names its grid and
// columns, and overrides the hooks of GanchosListaEdicao; the protocol and the
// common messages are the part's.
//
// The list is read when the window is first shown (after the opener has set
// the owning record's key); a window of an unowned table may call MostraDados()
// at the end of its constructor instead.
class TfrmListaEdicao : public TfrmFormBasico, protected GanchosListaEdicao
{
    Q_OBJECT

public:
    // `campoChave`: the key column of the rows, used to delete, alter and find a row again.
    TfrmListaEdicao(const QString& campoChave, const Abertura& abertura = {}, QWidget* parent = nullptr);

    ControladorListaEdicao* lista() const { return m_lista; }
    TfraIAEC* fraIAEC1() const { return m_lista->frame(); }
    QTableView* grade() const { return m_lista->grade(); }
    TModeloLinhas* modelo() const { return m_lista->modelo(); }
    QWidget* painel() const { return m_lista->painel(); }

    void MostraDados() { m_lista->MostraDados(); }
    bool temLinhas() const { return m_lista->temLinhas(); }
    QSqlRecord linhaAtual() const { return m_lista->linhaAtual(); }
    QVariant chaveAtual() const { return m_lista->chaveAtual(); }
    bool selecionaChave(const QVariant& chave) { return m_lista->selecionaChave(chave); }

    void setConsulta(bool consulta) { m_lista->setConsulta(consulta); }
    bool consulta() const { return m_lista->consulta(); }
    void setLinhaProtegida(std::function<bool(const QSqlRecord&)> protegida)
    {
        m_lista->setLinhaProtegida(std::move(protegida));
    }
    void setSoComLinhas(bool soComLinhas) { m_lista->setSoComLinhas(soComLinhas); }
    void setMostraErroBanco(bool mostra) { m_lista->setMostraErroBanco(mostra); }
    void setRelerAposErro(bool reler) { m_lista->setRelerAposErro(reler); }
    void setTeclaDeleteExclui(bool exclui) { m_lista->setTeclaDeleteExclui(exclui); }

    static bool linhaDoEscritorio(const QSqlRecord& linha) { return ControladorListaEdicao::linhaDoEscritorio(linha); }

protected:
    void aoMostrar() override;

private:
    ControladorListaEdicao* m_lista = nullptr;
};
