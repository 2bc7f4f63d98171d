/*
 * Declares the pending-instruments form: it owns its data module by value, keeps pointers to the
 * widgets that setupUi creates, and exposes its message texts as static functions so they can be
 * read without an instance.
 */
#pragma once

#include "core/FrmFormBasico.h"
#include "reference/DmSincronizacaoInstrumentos.h"

class QComboBox;
class QLineEdit;
class QTableView;
class TfraIAEC;
class TModeloLinhas;

// "Administração de Instrumentos Pendentes": withdrawn instruments that
// musicians may still play, each replaced by a live one, which deletes it.
class TfrmInstruPendentes : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmInstruPendentes(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // True once a save has ended with Substituicao::Erro; the form sets it to true and never
    // clears it.
    bool p_bDbErro() const { return m_dbErro; }

    static QString mensagemSemRegistro() { return QStringLiteral("Não existe nenhum registro a ser alterado !"); }
    static QString mensagemInformeInstrumento() { return QStringLiteral("Informe o instrumento!"); }
    static QString mensagemAtualizado() { return QStringLiteral("Instrumento atualizado com sucesso!"); }
    static QString mensagemInexistente()
    {
        return QStringLiteral("O instrumento informado não está cadastrado: escolha um instrumento da lista!");
    }

private:
    void setupUi();
    void carrega();
    void pendenteMudou();
    bool onFormAltera();
    bool onFormGrava();

    TDmSincronizacaoInstrumentos m_dm;
    TfraIAEC* fraIAEC = nullptr;
    QTableView* dbgPendentes = nullptr;
    QLineEdit* txtNome = nullptr;
    QComboBox* cbxInstrumento = nullptr;
    TModeloLinhas* m_pendentes = nullptr;
    bool m_dbErro = false;
};
