-- Reference rows taken from the office's master lists (resources/history/mestre),
-- so that the registry and the history database carry the same groups,
-- instruments and kinds of collective.

-- Kinds of collective, numbered 1 to 14 in the order of their master codes.
INSERT INTO COLETIVO_TIPO (ID_COLETIVO_TIPO, DESCRICAO, is_deleted)
SELECT codigo + 1, descricao, 0
  FROM mestre_coletivo_tipo
 ORDER BY codigo;

INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome, ind_part_calc_musico_acomp, dt_inclusao, is_deleted, usuario)
SELECT id, nome, participa, '2026-12-13 00:00:00', 0, 'KEMO'
  FROM mestre_grupo_instrumento
 ORDER BY id;

-- Professions are kept but withdrawn, as the instrument synchronization leaves
-- them, so that synchronizing a new database changes nothing.
INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome, dt_inclusao, dt_alteracao, is_deleted, usuario)
SELECT i.id, i.grupo, i.nome, '2026-12-13 00:00:00', NULL,
       CASE WHEN g.nome = 'PROFISSÕES' THEN -1 ELSE 0 END, 'KEMO'
  FROM mestre_instrumento i
  JOIN mestre_grupo_instrumento g ON g.id = i.grupo
 ORDER BY i.id;
