#include "registry/FrmDePara.h"

#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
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
    MostraPessoas();
}

void TfrmDePara::setupUi()
{
    setObjectName(QStringLiteral("frmDePara"));
    setWindowTitle(QStringLiteral("Atualizar dados de uma pessoa para outra"));

    btnAtualizar = new QToolButton(corpo());
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnAtualizar->setText(QStringLiteral("Atualizar"));
    btnAtualizar->setIcon(
        QIcon::fromTheme(QStringLiteral("view-refresh"), style()->standardIcon(QStyle::SP_BrowserReload)));
    btnAtualizar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnAtualizar->setAutoRaise(true);
    connect(btnAtualizar, &QToolButton::clicked, this, &TfrmDePara::Atualizar);
    auto* barra = new QHBoxLayout;
    barra->addWidget(btnAtualizar);
    barra->addStretch();
    auto* linha = new QFrame(corpo());
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(corpo());
    layout->addLayout(barra);
    layout->addWidget(linha);
    layout->addWidget(montaLado(de, QStringLiteral("De"), QStringLiteral("cbxDe"), QStringLiteral("De")));
    layout->addWidget(montaLado(para, QStringLiteral("Para"), QStringLiteral("cbxPara"), QStringLiteral("Para")));
    layout->addStretch();
    de.cbx->setFocus();
}

QWidget* TfrmDePara::montaLado(Lado& lado, const QString& titulo, const QString& nomeCombo, const QString& sufixo)
{
    auto* grupo = new QGroupBox(titulo, corpo());
    grupo->setObjectName(QStringLiteral("gbx") + sufixo);
    lado.cbx = new TDblComboBoxText(grupo);
    lado.cbx->setObjectName(nomeCombo);
    lado.cbx->setCampoChave(QStringLiteral("id_pessoa"));
    lado.cbx->setCampoDesc(QStringLiteral("nome_razao"));
    lado.cbx->lineEdit()->setMaxLength(60);
    lado.cbx->setMinimumWidth(lado.cbx->fontMetrics().averageCharWidth() * 60);
    const auto painel = [grupo, &sufixo](const char* nome) {
        auto* rotulo = new QLabel(grupo);
        rotulo->setObjectName(QString::fromLatin1(nome) + sufixo);
        rotulo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rotulo->setMinimumHeight(rotulo->fontMetrics().height() + 8);
        return rotulo;
    };
    lado.lblCodigo = painel("lblCodigo");
    lado.lblClassificacao = painel("lblClassificacao");
    lado.lblCpfCnpj = painel("lblCpfCnpj");
    lado.lblEndereco = painel("lblEndereco");
    lado.lblCodigo->setMinimumWidth(lado.lblCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    lado.lblCpfCnpj->setMinimumWidth(
        lado.lblCpfCnpj->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 8);

    const auto rotulo = [grupo](const QString& texto, QWidget* campo) {
        auto* r = new QLabel(texto, grupo);
        r->setBuddy(campo);
        return r;
    };
    auto* grade = new QGridLayout(grupo);
    grade->addWidget(rotulo(QStringLiteral("Pessoa:"), lado.cbx), 0, 0);
    grade->addWidget(lado.cbx, 0, 1, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Código:"), lado.lblCodigo), 1, 0);
    grade->addWidget(lado.lblCodigo, 1, 1);
    grade->addWidget(rotulo(QStringLiteral("CPF/CNPJ:"), lado.lblCpfCnpj), 1, 2, Qt::AlignRight);
    grade->addWidget(lado.lblCpfCnpj, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Classificação:"), lado.lblClassificacao), 2, 0);
    grade->addWidget(lado.lblClassificacao, 2, 1, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Endereço:"), lado.lblEndereco), 3, 0);
    grade->addWidget(lado.lblEndereco, 3, 1, 1, 3);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    const bool completo = &lado == &de;
    const auto atualiza = [this, &lado, completo] { mostraResumo(lado, completo); };
    connect(lado.cbx, &QComboBox::currentIndexChanged, this, atualiza);
    connect(lado.cbx, &QComboBox::editTextChanged, this, atualiza);
    return grupo;
}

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

QSqlRecord TfrmDePara::pessoaEscolhida(const Lado& lado)
{
    if (lado.cbx->currentText().trimmed().isEmpty())
        return {};
    // The item chosen, not the first one of that name: two people may share a name.
    const QVariant id = lado.cbx->chave();
    if (id.isNull())
        return {};
    for (const QSqlRecord& pessoa : lado.pessoas) {
        if (pessoa.value(QStringLiteral("id_pessoa")) == id)
            return pessoa;
    }
    return {};
}

QString TfrmDePara::classificacao(const QSqlRecord& pessoa)
{
    static const struct
    {
        const char* coluna;
        QString nome;
    } papeis[] = {
        {"is_editora", QStringLiteral("Editora")}, {"is_produtor_fono", QStringLiteral("Produtor Fonográfico")},
        {"is_autor", QStringLiteral("Autor")},     {"is_interprete", QStringLiteral("Intérprete")},
        {"is_musico", QStringLiteral("Músico")},
    };
    QStringList nomes;
    for (const auto& papel : papeis) {
        if (pessoa.value(QLatin1String(papel.coluna)).toInt() == 1)
            nomes << papel.nome;
    }
    return nomes.join(u'\\');
}

QString TfrmDePara::endereco(const QSqlRecord& pessoa, bool completo)
{
    QString texto = pessoa.value(QStringLiteral("endereco")).toString();
    if (!completo)
        return texto;
    const struct
    {
        const char* coluna;
        const char* separador;
    } partes[] = {{"complemento", ", "}, {"bairro", ", "}, {"cidade", " - "}};
    for (const auto& parte : partes) {
        const QString valor = pessoa.value(QLatin1String(parte.coluna)).toString();
        if (!valor.isEmpty())
            texto += QLatin1String(parte.separador) + valor;
    }
    return texto;
}

void TfrmDePara::mostraResumo(Lado& lado, bool completo)
{
    const QSqlRecord pessoa = pessoaEscolhida(lado);
    lado.lblCodigo->setText(pessoa.value(QStringLiteral("cod_pessoa")).toString());
    lado.lblClassificacao->setText(classificacao(pessoa));
    lado.lblCpfCnpj->setText(pessoa.value(QStringLiteral("cpf_cnpj")).toString());
    lado.lblEndereco->setText(endereco(pessoa, completo));
}

void TfrmDePara::Atualizar()
{
    protegido([this] {
        const auto aviso = [](const QString& texto, QWidget* foco) {
            Dialogs::warning(captionAtencao(), texto);
            if (foco)
                foco->setFocus();
        };
        const QSqlRecord origem = pessoaEscolhida(de);
        if (origem.isEmpty())
            return aviso(QStringLiteral("Selecione uma Pessoa !"), de.cbx);
        const QSqlRecord destino = pessoaEscolhida(para);
        if (destino.isEmpty())
            return aviso(QStringLiteral("Selecione uma Pessoa !"), para.cbx);
        if (origem.value(QStringLiteral("is_editora")).toInt() == 1 &&
            destino.value(QStringLiteral("is_editora")).toInt() == 0)
            return aviso(QStringLiteral("Dado insuficientes para atualização dos dados !"), nullptr);

        const int idDe = origem.value(QStringLiteral("id_pessoa")).toInt();
        const int idPara = destino.value(QStringLiteral("id_pessoa")).toInt();
        // Refusals that need no database come before the question.
        if (TDmDePara::ehMusicoPadrao(origem) || TDmDePara::ehMusicoPadrao(destino))
            return aviso(mensagemMusicoPadrao(), TDmDePara::ehMusicoPadrao(origem) ? de.cbx : para.cbx);
        if (idDe == idPara)
            return aviso(mensagemMesmaPessoa(), para.cbx);
        // The source is deleted for good.
        const QString nomeDe = origem.value(QStringLiteral("nome_razao")).toString();
        const QString nomePara = destino.value(QStringLiteral("nome_razao")).toString();
        if (!Dialogs::ask(captionAtencao(),
                          QStringLiteral("Confirma a transferência dos dados de %1 para %2 e a exclusão de %1 ?")
                              .arg(nomeDe, nomePara)))
            return;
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
