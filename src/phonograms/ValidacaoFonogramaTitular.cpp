/*
 * Checks a phonogram holder row before it is saved, reading stored facts only through the
 * callbacks of ConsultaFonogramaTitular. valida runs three groups in order: ValidaDados gathers
 * every failure of the row itself, while ValidaRegraProdutores and ValidaTitularCategoria each
 * return at most one. A later group runs only when the earlier ones returned nothing. Each failure
 * carries a caption, a message and the input it points to, and category codes are compared trimmed
 * and upper case against the constants of Categorias.h.
 */
#include "phonograms/ValidacaoFonogramaTitular.h"

#include "phonograms/Categorias.h"

namespace ValidacaoFonogramaTitular {

namespace {

const QString atencao = QStringLiteral("Atenção");

// The caption defaults to atencao; ValidaRegraProdutores passes "Atenção!" instead.
FalhaFonogramaTitular falha(const QString& mensagem, FalhaFonogramaTitular::Campo campo,
                            const QString& titulo = atencao)
{
    return {titulo, mensagem, campo};
}

} // namespace

int idTitular(const QString& codigo)
{
    bool numero = false;
    // For example, " 42 " gives 42, while "" or "4a" fails the conversion and gives -1. "0" gives
    // 0, not -1.
    const int id = codigo.trimmed().toInt(&numero);
    return numero ? id : -1;
}

QList<FalhaFonogramaTitular> ValidaDados(const EntradaFonogramaTitular& e, const ConsultaFonogramaTitular& c)
{
    using Campo = FalhaFonogramaTitular::Campo;
    QList<FalhaFonogramaTitular> falhas;
    // The code is normalized here so that a padded or lower-case code still matches the category
    // constants.
    const QString codigo = e.codCategoria.trimmed().toUpper();

    // A changed row that belongs to a collective may only stay an interpreter. This check is
    // independent of the ones below, so its message adds to theirs.
    if (e.operacao == Operacao::Alteracao && e.idColetivoAtual > 0 && codigo != Categoria::Interprete)
        falhas << falha(QStringLiteral("Não é possível alterar a categoria de titular do coletivo !"), Campo::Categoria);

    if (codigo == Categoria::Licenciante) {
        // The licensor's end date is optional and is compared only when it is valid.
        if (!e.iniContrato.isValid())
            falhas << falha(QStringLiteral("Início de Contrato é obrigatório para o licenciante!\rVerifique se a data "
                                           "é válida !"),
                            Campo::Contrato);
        else if (e.fimContrato.isValid() && e.iniContrato > e.fimContrato)
            falhas << falha(QStringLiteral("Data de início do contrato não pode ser maior que a data final!\rVerifique "
                                           "se a data é válida !"),
                            Campo::Contrato);
    }

    const bool temTitular = !e.codigoTitular.trimmed().isEmpty();
    const int titular = idTitular(e.codigoTitular);
    // This else-if chain reports only the first missing or wrong item. A holder passes if it
    // exists with that pseudonym or is the parameters' producer, and only then is CPF/CNPJ asked.
    if (e.idCategoria == 0) {
        falhas << falha(QStringLiteral("Selecione uma Categoria !"), Campo::Categoria);
    } else if (!temTitular) {
        falhas << falha(QStringLiteral("Selecione um Titular !"), Campo::Titular);
    } else if (!c.existeTitular(titular, e.idPseudonimo) && !c.produtorDosParametros(titular)) {
        falhas << falha(QStringLiteral("Código do titular inválido!"), Campo::Titular);
    } else if (!c.verificaCpfCnpj(titular)) {
        falhas << falha(QStringLiteral("Não é permitido o cadastro de Titulares sem CPF/CNPJ ou sem CÓDIGO KEMO!"),
                        Campo::Titular);
    }

    if (temTitular) {
        // padrao needs a nonzero idMusicoPadrao. When none is set, the NaoDefinido category fails
        // for every holder.
        const bool padrao = e.idMusicoPadrao != 0 && titular == e.idMusicoPadrao;
        if (codigo == Categoria::NaoDefinido && !padrao)
            falhas << falha(QStringLiteral("Não é permitido o uso da categoria \"MÚSICO NÃO DECLARADO\" para titular "
                                           "que não seja \"MUSICO NÃO DECLARADO\"!"),
                            Campo::Categoria);
        else if (codigo != Categoria::NaoDefinido && padrao)
            falhas << falha(QStringLiteral("Não é permitido o uso do titular \"MUSICO NÃO DECLARADO\" para categoria "
                                           "que não seja \"MÚSICO NÃO DECLARADO\"!"),
                            Campo::Titular);
    }

    // This runs only on an otherwise clean foreign row, asking whether the same holder already
    // sits in the opposite one of PF and LI.
    if (falhas.isEmpty() && e.estrangeiro &&
        (codigo == Categoria::ProdutorFonografico || codigo == Categoria::Licenciado)) {
        const QString outra =
            codigo == Categoria::ProdutorFonografico ? Categoria::Licenciado : Categoria::ProdutorFonografico;
        if (c.duplicidadePF_LI(e.idFonogramaTitular, e.idFonograma, titular, outra, e.operacao))
            falhas << falha(QStringLiteral("O mesmo Titular não pode ser cadastrado como Produtor Fonográfico e "
                                           "Licenciado no fonograma !"),
                            Campo::Categoria);
    }
    return falhas;
}

QList<FalhaFonogramaTitular> ValidaRegraProdutores(const EntradaFonogramaTitular& e,
                                                   const ConsultaFonogramaTitular& c)
{
    const QString titulo = QStringLiteral("Atenção!");
    const QString codigo = e.codCategoria.trimmed().toUpper();
    // Stored rows and the row being saved both count. For example, a stored LI row plus saving
    // this row as LI makes licenciado true.
    const bool licenciante = c.qtdCategoria(Categoria::Licenciante) > 0 || codigo == Categoria::Licenciante;
    const bool licenciado = c.qtdCategoria(Categoria::Licenciado) > 0 || codigo == Categoria::Licenciado;
    // When no ISRC was typed and none is generated, pais stays empty, so the BR rule below cannot
    // fire.
    QString pais = e.codIsrc.left(2).trimmed();
    if (pais.isEmpty() && e.geraIsrc)
        pais = c.proximoIsrc().left(2);

    // The BR rule comes before the pair rule, so at most one message returns.
    if (e.estrangeiro && pais == QLatin1String("BR") && licenciante) {
        return {falha(e.publicacaoSimultanea
                          ? QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                           "estrangeiros com publicação simultânea e ISRC BR")
                          : QStringLiteral("Não é permitido um produtor fonográfico licenciante para fonogramas "
                                           "estrangeiros com ISRC BR"),
                      FalhaFonogramaTitular::Campo::Categoria, titulo)};
    }
    if (licenciante && licenciado)
        return {falha(QStringLiteral("Não é permitido um fonograma conter um produtor fonográfico licenciante e um "
                                     "produtor fonográfico licenciado"),
                      FalhaFonogramaTitular::Campo::Categoria, titulo)};
    return {};
}

QList<FalhaFonogramaTitular> ValidaTitularCategoria(const EntradaFonogramaTitular& e,
                                                    const ConsultaFonogramaTitular& c)
{
    // A change that keeps its category would find the row itself, so it is skipped.
    if (e.operacao == Operacao::Alteracao && e.idCategoria == e.idCategoriaAtual)
        return {};
    if (c.titularEhCategoria(e.idFonograma, idTitular(e.codigoTitular), e.idCategoria))
        return {falha(QStringLiteral("Este Titular já está cadastrado para esse fonograma com esta categoria !"),
                      FalhaFonogramaTitular::Campo::Titular)};
    return {};
}

QList<FalhaFonogramaTitular> valida(const EntradaFonogramaTitular& e, const ConsultaFonogramaTitular& c)
{
    QList<FalhaFonogramaTitular> falhas = ValidaDados(e, c);
    // A group runs only when the groups before it returned nothing, so the user sees one group's
    // failures at a time.
    if (falhas.isEmpty())
        falhas = ValidaRegraProdutores(e, c);
    if (falhas.isEmpty())
        falhas = ValidaTitularCategoria(e, c);
    return falhas;
}

bool percentualValido(double pct)
{
    // Both bounds are accepted; NaN fails both comparisons and is rejected.
    return pct >= 0 && pct <= 100;
}

} // namespace ValidacaoFonogramaTitular
