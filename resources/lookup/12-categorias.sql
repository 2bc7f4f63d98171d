-- Holder categories. tp_direito 'A': authorial right, offered for the holders
-- of a work; 'C': connected right, offered for the holders of a phonogram.
-- One-letter codes are stored with a trailing blank ('I ', 'A ').
--
-- Fixed ids that the program addresses directly: 2 is the interpreter and 21
-- the accompanying musician. pct_max is the most one holder may have in a work
-- category, and the pool of a phonogram category: 41.7 for the producers and
-- the interpreters (the pools when the phonogram has musicians), 16.6 for the
-- musicians; the licensor keeps the 47.7 the office gave it when it was added.
INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria, desc_categoria, tp_direito, pct_max, is_deleted, usuario) VALUES
    -- Works
    (1, 'A ', 'AUTOR', 'A', 100, 0, 'KEMO'),
    (3, 'C ', 'COMPOSITOR', 'A', 100, 0, 'KEMO'),
    (4, 'CA', 'AUTOR E COMPOSITOR', 'A', 100, 0, 'KEMO'),
    (5, 'V ', 'VERSIONISTA', 'A', 100, 0, 'KEMO'),
    (6, 'AR', 'ARRANJADOR DA OBRA', 'A', 100, 0, 'KEMO'),
    (7, 'AD', 'ADAPTADOR', 'A', 100, 0, 'KEMO'),
    (8, 'E ', 'EDITORA', 'A', 100, 0, 'KEMO'),
    (9, 'SE', 'SUBEDITORA', 'A', 100, 0, 'KEMO'),
    -- Phonograms: producers
    (10, 'PF', 'PRODUTOR FONOGRÁFICO', 'C', 41.7, 0, 'KEMO'),
    (11, 'LI', 'LICENCIADO', 'C', 41.7, 0, 'KEMO'),
    (12, 'PL', 'LICENCIANTE', 'C', 47.7, 0, 'KEMO'),
    -- Phonograms: interpreters
    (2, 'I ', 'INTERPRETE', 'C', 41.7, 0, 'KEMO'),
    -- Phonograms: musicians
    (21, 'MA', 'MÚSICO EXECUTANTE', 'C', 16.6, 0, 'KEMO'),
    (22, 'MR', 'REGENTE', 'C', 16.6, 0, 'KEMO'),
    (23, 'MJ', 'ARRANJADOR', 'C', 16.6, 0, 'KEMO'),
    (24, 'CV', 'CORO / VOZ', 'C', 16.6, 0, 'KEMO'),
    (25, 'ND', 'MÚSICO NÃO DECLARADO', 'C', 16.6, 0, 'KEMO');
