/*
 * Moves everything of one person ("De") onto another ("Para") and then deletes the source. Each
 * side is a Lado: a combo filled from a query plus four labels that summarize the chosen person,
 * and mostraResumo refreshes those labels whenever the combo's index or text changes. Atualizar
 * first checks the two choices locally and asks for confirmation. It then calls m_dm.Atualiza and
 * turns each Resultado into a message, reloading the lists when the data may have moved.
 * MostraPessoas relies on the combos built by setupUi, so it must run after it.
 */
#include "registry/FrmDePara.h"

#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/Protegido.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDePara::TfrmDePara(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
    // The combos exist only after setupUi, so the lists and summaries can be filled only here.
    MostraPessoas();
}

void TfrmDePara::setupUi()
{
    setObjectName(QStringLiteral("frmDePara"));
    setWindowTitle(QStringLiteral("Atualizar dados de uma pessoa para outra"));

    btnAtualizar = Formulario::nomeado(new QToolButton(corpo()), "btnAtualizar");
    btnAtualizar->setText(QStringLiteral("Atualizar"));
    btnAtualizar->setIcon(
        QIcon::fromTheme(QStringLiteral("view-refresh"), style()->standardIcon(QStyle::SP_BrowserReload)));
    btnAtualizar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnAtualizar->setAutoRaise(true);
    connect(btnAtualizar, &QToolButton::clicked, this, &TfrmDePara::Atualizar);
    auto* layout = new QVBoxLayout(corpo());
    layout->addLayout(Formulario::barra(btnAtualizar));
    layout->addWidget(Formulario::separador(corpo()));
    layout->addWidget(montaLado(de, QStringLiteral("De"), QStringLiteral("cbxDe"), QStringLiteral("De")));
    layout->addWidget(montaLado(para, QStringLiteral("Para"), QStringLiteral("cbxPara"), QStringLiteral("Para")));
    layout->addStretch();
    de.cbx->setFocus();
}

// Builds one side's group box and fills the combo and labels of `lado`. The suffix keeps object
// names apart between the two sides, e.g. "lblCodigo" + "De" gives "lblCodigoDe".
QWidget* TfrmDePara::montaLado(Lado& lado, const QString& titulo, const QString& nomeCombo, const QString& sufixo)
{
    auto* grupo = new QGroupBox(titulo, corpo());
    grupo->setObjectName(QStringLiteral("gbx") + sufixo);
    lado.cbx = new TDblComboBoxText(grupo);
    lado.cbx->setObjectName(nomeCombo);
    lado.cbx->setCampoChave(QStringLiteral("id_pessoa"));
    lado.cbx->setCampoDesc(QStringLiteral("nome_razao"));
    lado.cbx->lineEdit()->setMaxLength(60);
    // Wide enough for 60 average characters, matching the 60-character limit on the text just
    // above.
    lado.cbx->setMinimumWidth(lado.cbx->fontMetrics().averageCharWidth() * 60);
    // `sufixo` is captured by reference, which holds because painel is called only inside this
    // function.
    const auto painel = [grupo, &sufixo](const char* nome) {
        QLabel* valor = Formulario::painelValor(grupo, nome, 0);
        valor->setObjectName(valor->objectName() + sufixo);
        valor->setMinimumHeight(valor->fontMetrics().height() + 8);
        return valor;
    };
    lado.lblCodigo = painel("lblCodigo");
    lado.lblClassificacao = painel("lblClassificacao");
    lado.lblCpfCnpj = painel("lblCpfCnpj");
    lado.lblEndereco = painel("lblEndereco");
    // Sized for ten digits; the CPF/CNPJ label is sized for fourteen digits plus 8 pixels.
    lado.lblCodigo->setMinimumWidth(lado.lblCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    lado.lblCpfCnpj->setMinimumWidth(
        lado.lblCpfCnpj->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 8);

    auto* grade = new QGridLayout(grupo);
    Formulario::campoAoLado(grade, 0, 0, QStringLiteral("Pessoa:"), lado.cbx, 3);
    Formulario::campoAoLado(grade, 1, 0, QStringLiteral("Código:"), lado.lblCodigo);
    Formulario::campoAoLado(grade, 1, 2, QStringLiteral("CPF/CNPJ:"), lado.lblCpfCnpj)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Formulario::campoAoLado(grade, 2, 0, QStringLiteral("Classificação:"), lado.lblClassificacao, 3);
    Formulario::campoAoLado(grade, 3, 0, QStringLiteral("Endereço:"), lado.lblEndereco, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    // Only the source side shows the full address with complement, district and city; the
    // destination shows just the street part.
    const bool completo = &lado == &de;
    const auto atualiza = [this, &lado, completo] { mostraResumo(lado, completo); };
    // Both signals are connected so the summary follows a picked item as well as typed text.
    connect(lado.cbx, &QComboBox::currentIndexChanged, this, atualiza);
    connect(lado.cbx, &QComboBox::editTextChanged, this, atualiza);
    return grupo;
}

// Reloads both lists from their own queries. A nonzero `idPara` reselects that person on the
// destination side, e.g. the survivor after a transfer. The summaries are then redrawn so they
// match the new lists.
void TfrmDePara::MostraPessoas(int idPara)
{
    de.pessoas = m_dm.MostraPessoaDe();
    para.pessoas = m_dm.MostraPessoaPara();
    de.cbx->setDataSet(de.pessoas);
    para.cbx->setDataSet(para.pessoas);
    if (idPara != 0)
        para.cbx->setChave(idPara);
    mostraResumo(de, true);
    mostraResumo(para, false);
}

// Returns nothing when the text is blank or the combo has no key, e.g. for typed text matching no
// item. Otherwise it searches the loaded records linearly for that id and returns nothing if the
// id is not among them.
std::optional<PessoaDePara> TfrmDePara::pessoaEscolhida(const Lado& lado)
{
    if (lado.cbx->currentText().trimmed().isEmpty())
        return std::nullopt;
    // The item chosen, not the first one of that name: two people may share a name.
    const QVariant id = lado.cbx->chave();
    if (id.isNull())
        return std::nullopt;
    for (const QSqlRecord& linha : lado.pessoas) {
        PessoaDePara pessoa = TDmDePara::registro(linha);
        if (pessoa.idPessoa == id.toInt())
            return pessoa;
    }
    return std::nullopt;
}

// Joins the roles flagged with exactly 1, in fixed order, with a backslash. For example, editora 1
// and autor 1 give "Editora\Autor"; no role gives an empty string.
QString TfrmDePara::classificacao(const PessoaDePara& pessoa)
{
    const struct
    {
        int valor;
        QString nome;
    } papeis[] = {
        {pessoa.isEditora, QStringLiteral("Editora")}, {pessoa.isProdutorFono, QStringLiteral("Produtor Fonográfico")},
        {pessoa.isAutor, QStringLiteral("Autor")},     {pessoa.isInterprete, QStringLiteral("Intérprete")},
        {pessoa.isMusico, QStringLiteral("Músico")},
    };
    QStringList nomes;
    for (const auto& papel : papeis) {
        if (papel.valor == 1)
            nomes << papel.nome;
    }
    return nomes.join(u'\\');
}

// Empty parts are skipped together with their separator. For example, street "RUA A, 10", empty
// complement, district "CENTRO" and city "RIO" give "RUA A, 10, CENTRO - RIO".
QString TfrmDePara::endereco(const PessoaDePara& pessoa, bool completo)
{
    QString texto = pessoa.endereco;
    if (!completo)
        return texto;
    const struct
    {
        const QString& valor;
        const char* separador;
    } partes[] = {{pessoa.complemento, ", "}, {pessoa.bairro, ", "}, {pessoa.cidade, " - "}};
    for (const auto& parte : partes) {
        if (!parte.valor.isEmpty())
            texto += QLatin1String(parte.separador) + parte.valor;
    }
    return texto;
}

void TfrmDePara::mostraResumo(Lado& lado, bool completo)
{
    // With no valid choice, the labels show the values of a default-built PessoaDePara.
    const PessoaDePara pessoa = pessoaEscolhida(lado).value_or(PessoaDePara());
    lado.lblCodigo->setText(pessoa.codPessoa);
    lado.lblClassificacao->setText(classificacao(pessoa));
    lado.lblCpfCnpj->setText(pessoa.cpfCnpj);
    lado.lblEndereco->setText(endereco(pessoa, completo));
}

void TfrmDePara::Atualizar()
{
    // Each refusal shows a warning and moves focus to the combo the user should change; a null
    // focus leaves focus where it is.
    protegido([this] {
        const auto aviso = [](const QString& texto, QWidget* foco) {
            Dialogs::warning(captionAtencao(), texto);
            if (foco)
                foco->setFocus();
        };
        const std::optional<PessoaDePara> origem = pessoaEscolhida(de);
        if (!origem)
            return aviso(QStringLiteral("Selecione uma Pessoa !"), de.cbx);
        const std::optional<PessoaDePara> destino = pessoaEscolhida(para);
        if (!destino)
            return aviso(QStringLiteral("Selecione uma Pessoa !"), para.cbx);
        // A source that is an editora can only go to a destination that is one too.
        if (origem->isEditora == 1 && destino->isEditora == 0)
            return aviso(QStringLiteral("Dado insuficientes para atualização dos dados !"), nullptr);

        const int idDe = origem->idPessoa;
        const int idPara = destino->idPessoa;
        // Refusals that need no database come before the question.
        if (TDmDePara::ehMusicoPadrao(*origem) || TDmDePara::ehMusicoPadrao(*destino))
            return aviso(mensagemMusicoPadrao(), TDmDePara::ehMusicoPadrao(*origem) ? de.cbx : para.cbx);
        if (idDe == idPara)
            return aviso(mensagemMesmaPessoa(), para.cbx);
        // The source is deleted for good.
        const QString& nomeDe = origem->nomeRazao;
        const QString& nomePara = destino->nomeRazao;
        if (!Dialogs::ask(captionAtencao(),
                          QStringLiteral("Confirma a transferência dos dados de %1 para %2 e a exclusão de %1 ?")
                              .arg(nomeDe, nomePara)))
            return;
        // A success reloads the lists and keeps the destination selected. MusicoPadrao and
        // PessoaInexistente reload too, since the local lists no longer match the database; the
        // other results keep the lists as they are.
        switch (m_dm.Atualiza(idDe, idPara)) {
        case TDmDePara::Resultado::Atualizado:
            Dialogs::information(captionAtencao(), QStringLiteral("A atualização foi executada com sucesso !"));
            MostraPessoas(idPara);
            return;
        case TDmDePara::Resultado::MesmaPessoa:
            return aviso(mensagemMesmaPessoa(), para.cbx);
        case TDmDePara::Resultado::MusicoPadrao:
            MostraPessoas();
            return aviso(mensagemMusicoPadrao(), de.cbx);
        case TDmDePara::Resultado::PessoaInexistente:
            MostraPessoas();
            return aviso(QStringLiteral("Selecione uma Pessoa !"), de.cbx);
        case TDmDePara::Resultado::ProdutorDosParametros:
            return aviso(QStringLiteral("A pessoa de origem é o produtor fonográfico dos parâmetros do sistema"
                                        " e não pode ser excluída !"),
                         de.cbx);
        case TDmDePara::Resultado::DestinoSemTitular:
            return aviso(QStringLiteral("A pessoa de destino não possui titular para receber as obras, os"
                                        " fonogramas e os coletivos da pessoa de origem !"),
                         para.cbx);
        case TDmDePara::Resultado::Erro:
            return aviso(QStringLiteral("Ocorreu um erro durante a atualização !"), nullptr);
        }
    });
}
