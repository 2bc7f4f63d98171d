#pragma once

#include "core/FrmFormBasico.h"
#include "registry/DmDePara.h"

#include <optional>

class QLabel;
class QToolButton;
class TDblComboBoxText;

// "Atualizar dados de uma pessoa para outra": merges a person registered
// twice. Everything that points at the holder of the source ("De") passes to
// the holder of the target ("Para"), and the source person is deleted.
class TfrmDePara : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmDePara(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // "Atualizar".
    void Atualizar();
    // Reopens both lists; `idPara` stays chosen on the target side when still there.
    void MostraPessoas(int idPara = 0);
    // "Classificação:" of a person: its roles joined by a backslash.
    static QString classificacao(const PessoaDePara& pessoa);
    // "Endereço:" of a person; the source side shows the whole address.
    static QString endereco(const PessoaDePara& pessoa, bool completo);

    static QString mensagemMesmaPessoa() { return QStringLiteral("Selecione pessoas diferentes em De e Para !"); }
    static QString mensagemMusicoPadrao()
    {
        return QStringLiteral("O MUSICO NÃO DECLARADO é reservado à categoria ND: não pode ser a origem nem o destino"
                              " da atualização !");
    }

private:
    // One side of the window: the person chosen and its summary.
    struct Lado
    {
        TDblComboBoxText* cbx = nullptr;
        QLabel* lblCodigo = nullptr;
        QLabel* lblClassificacao = nullptr;
        QLabel* lblCpfCnpj = nullptr;
        QLabel* lblEndereco = nullptr;
        Linhas pessoas;
    };

    // The person chosen on a side; none when the text names none of the list.
    static std::optional<PessoaDePara> pessoaEscolhida(const Lado& lado);

    void setupUi();
    QWidget* montaLado(Lado& lado, const QString& titulo, const QString& nomeCombo, const QString& sufixo);
    void mostraResumo(Lado& lado, bool completo);

    TDmDePara m_dm;
    QToolButton* btnAtualizar = nullptr;
    Lado de;
    Lado para;
};
