#pragma once

#include "core/FrmListaEdicao.h"
#include "phonograms/DmFonogramaTitularInstru.h"

class TDblComboBoxText;

// "Instrumentos dos Titulares": the instruments of one musician's row on a
// phonogram. Only instruments of groups that count for the musicians' share
// can be chosen; the same instrument twice is refused. Read only unless the
// holder window is inserting or altering.
class TfrmFonogramaTitularInstru : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmFonogramaTitularInstru(QWidget* parent = nullptr);

    int iId_FonogramaTitular = 0;
    int id_fonograma = 0;
    Operacao operacao = Operacao::Nenhuma; // the holder window's state

    // Shows the window modally and returns when it has closed.
    static void abreModal(QWidget* pai, int idFonogramaTitular, int idFonograma, Operacao operacao);

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(iId_FonogramaTitular); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao tipo) override;
    QVariant gravaRegistro(Operacao tipo, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override
    {
        m_dm.Excluir(chave.toInt());
        return true;
    }
    void aoMostrar() override;

private:
    void setupUi();
    void mostra(const FonogramaTitularInstru& linha);
    FonogramaTitularInstru digitado(const QVariant& chave) const;

    TDblComboBoxText* cbxInstrumento = nullptr;

    TDmFonogramaTitularInstru m_dm;
};
