#include "phonograms/EdicaoFonograma.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Transaction.h"

namespace {

std::optional<int> numero(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

} // namespace

int EdicaoFonograma::Novo(int idCopiaConexo)
{
    m_instantaneo.reset();
    const int id = m_dm.IncluiTemporario();
    if (idCopiaConexo <= 0)
        return id;
    try {
        if (!m_dm.CopiaTitularConexo(id, idCopiaConexo))
            Dialogs::warning(captionAtencao(), QStringLiteral("Não foi possível copiar os integrantes conexos."));
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), erro.text());
        Dialogs::warning(captionAtencao(), QStringLiteral("Ocorreu um erro ao gravar os titulares conexos !"));
    }
    return id;
}

bool EdicaoFonograma::Altera(int idFonograma)
{
    if (!m_dm.Existe(idFonograma)) {
        Dialogs::warning(captionAtencao(), RegistroExcluido::mensagem());
        return false;
    }
    TFonograma instantaneo(m_dm);
    instantaneo.guarda(idFonograma);
    m_instantaneo.emplace(std::move(instantaneo));
    return true;
}

bool EdicaoFonograma::InserePF(int idFonograma, bool estrangeiro)
{
    using R = TDmDadosFonograma::ResultadoPF;
    try {
        switch (m_dm.InserePF(idFonograma, estrangeiro)) {
        case R::Incluido:
            return true;
        case R::SemCategoria:
            return false;
        case R::SemProdutor:
            Dialogs::warning(captionAtencao(),
                             QStringLiteral("Não foi possível incluir o produtor fonográfico.\rVerifique se o produtor "
                                            "fonográfico em parâmetros é um titular."));
            return false;
        case R::DadosIncompletos:
            Dialogs::warning(captionAtencao(), QStringLiteral("Dados imcompletos do Produtor Fonográfico !"));
            return false;
        }
    } catch (const DatabaseError& erro) {
        Dialogs::warning(captionAtencao(), erro.text());
        Dialogs::warning(captionAtencao(), QStringLiteral("Ocorreu um erro ao gravar o produtor fonográfico !"));
    }
    return false;
}

DadosFonograma EdicaoFonograma::dados(const EntradaFonograma& e)
{
    DadosFonograma d;
    d.codGra = e.codGra.trimmed();
    d.numCatalogo = e.numCatalogo.trimmed().toUpper();
    d.emissao = ValidacaoFonograma::data(e.emissao);
    d.gravacaoPropria = e.gravacaoPropria;
    d.nacional = !e.estrangeiro;
    d.instrumental = e.instrumental;
    d.publicacaoSimultanea = e.publicacaoSimultanea;
    d.minutos = numero(e.minutos);
    d.segundos = numero(e.segundos);
    d.gravacao = ValidacaoFonograma::data(e.gravacao);
    d.lancamento = ValidacaoFonograma::data(e.lancamento);
    d.obs = e.obs.trimmed();
    d.idGenero = m_dm.IdGenero(e.genero);
    if (const auto classificacao = m_dm.ClassificacaoPorNome(e.classificacao))
        d.idTipoFonograma = classificacao->id;
    d.idTipoMidia = m_dm.IdTipoMidia(e.tipoMidia);
    if (const auto origem = m_dm.PaisPorNome(e.paisOrigem))
        d.idPaisOrigem = origem->id;
    if (const auto publicacao = m_dm.PaisPorNome(e.paisPublicacao))
        d.idPaisPublicacao = publicacao->id;
    if (const auto arranjo = m_dm.ArranjoPorNome(e.arranjo))
        d.codArranjo = arranjo->cod;
    d.complementoArranjo = e.complemento.trimmed().toUpper();
    d.idPacote = m_dm.IdPacote(e.pacote);
    // Exactly one of the two; the checks made sure of it.
    if (!e.codObra.trimmed().isEmpty())
        d.idObra = numero(e.codObra).value_or(0);
    else
        d.idPoutPorrit = numero(e.codPoutPorrit).value_or(0);
    if (!e.agregadora.trimmed().isEmpty())
        if (const auto agregadora = m_dm.AgregadoraPorNome(e.agregadora))
            d.codAgregadora = agregadora->cod;
    static const QStringList iag{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("T")};
    d.tipIag = e.usaIag >= 0 && e.usaIag < iag.size() ? iag.at(e.usaIag) : QString();
    return d;
}

EdicaoFonograma::Gravacao EdicaoFonograma::Salva(const EntradaFonograma& entrada,
                                                 const std::function<void()>& abreColetivo)
{
    Gravacao resultado;
    resultado.idFonograma = entrada.idFonograma;
    const bool alteracao = entrada.operacao != QLatin1String("I");
    // Checked before the rules: some of them write (the default musician).
    if (alteracao && !m_dm.Existe(entrada.idFonograma))
        return excluido(entrada.idFonograma);
    ValidacaoFonograma validacao(m_dm, entrada, abreColetivo);
    if (!validacao.validaGravacao()) {
        resultado.foco = validacao.foco();
        return resultado;
    }
    const DadosFonograma colunas = dados(entrada);

    if (alteracao) {
        try {
            Transaction transacao(m_dm.db());
            m_dm.GravaAlteracao(entrada.idFonograma, colunas);
            transacao.commitOrThrow();
        } catch (const RegistroExcluido&) {
            return excluido(entrada.idFonograma);
        } catch (const DatabaseError& erro) {
            Dialogs::error(captionAtencao(), comMotivo(mensagemErroGravar(), erro));
            return resultado;
        }
        m_instantaneo.reset();
        resultado.ok = true;
        return resultado;
    }

    try {
        Transaction transacao(m_dm.db());
        const int id = m_dm.PromoveFonograma(entrada.idFonograma);
        QString codigo = entrada.codIsrc.trimmed().toUpper();
        if (entrada.gerarIsrc) {
            const TDmDadosFonograma::ProximoIsrc proximo = m_dm.RetornaISRC(1);
            if (proximo.codigo.isEmpty()) {
                // Never a phonogram without its code: the save is refused and
                // the guard takes the promotion back.
                Dialogs::warning(captionAtencao(), proximo.esgotado
                                                       ? TDmDadosFonograma::mensagemIsrcEsgotado(proximo.anoBase)
                                                       : mensagemSemParametros());
                return resultado;
            }
            codigo = proximo.codigo;
        }
        m_dm.GravaNovo(id, colunas, codigo);
        transacao.commitOrThrow();
        resultado.idFonograma = id;
        resultado.ok = true;
    } catch (const RegistroExcluido& erro) {
        // The temporary row went (another start-up discarding leftovers).
        Dialogs::warning(captionAtencao(), erro.text());
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), comMotivo(mensagemErroGravar(), erro));
    }
    return resultado;
}

EdicaoFonograma::Gravacao EdicaoFonograma::excluido(int idFonograma)
{
    Gravacao resultado;
    resultado.idFonograma = idFonograma;
    resultado.excluido = true;
    m_instantaneo.reset();
    Dialogs::warning(captionAtencao(), RegistroExcluido::mensagem());
    try {
        m_dm.DescartaSeExcluido(idFonograma);
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), erro.text());
    }
    return resultado;
}

bool EdicaoFonograma::Exclui(int idFonograma)
{
    if (!Dialogs::ask(captionAtencao(), QStringLiteral("Confirma Exclusão ?")))
        return false;
    try {
        m_dm.Excluir(idFonograma);
    } catch (const RegistroExcluido& erro) {
        Dialogs::warning(captionAtencao(), erro.text());
    }
    return true;
}

bool EdicaoFonograma::Cancela(int idFonograma)
{
    const bool alteracao = m_instantaneo.has_value();
    try {
        if (m_instantaneo) {
            const TFonograma::Restauracao r = m_instantaneo->restauraFonograma();
            m_instantaneo.reset();
            if (r.fonogramaExcluido)
                Dialogs::warning(captionAtencao(), RegistroExcluido::mensagem());
            else if (!r.coletivosExcluidos.isEmpty())
                Dialogs::warning(captionAtencao(),
                                 QStringLiteral("Coletivo excluído por outra janela ou estação: %1.\nSua associação ao "
                                                "fonograma não foi restaurada e seus integrantes ficaram como "
                                                "intérpretes sem coletivo.")
                                     .arg(r.coletivosExcluidos.join(QStringLiteral(", "))));
        }
        if (idFonograma < 0)
            m_dm.DescartaFonograma(idFonograma);
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(),
                       comMotivo(alteracao ? QStringLiteral("Não foi possível restaurar os titulares, coletivos e "
                                                            "elementos de IAG do fonograma: ficam como estão.")
                                           : QStringLiteral("Não foi possível descartar o fonograma novo: ele será "
                                                            "descartado quando o programa for aberto de novo."),
                                 erro));
        return false;
    }
    return true;
}
