-- Emergency-department registrations. The department's own systems write these
-- tables; this client only reads them. Widths are in bytes of GBK text.
--
-- The triage record number jlxh is text of up to 18 characters, and every table
-- that refers to it by yjjlxh carries the same width, although some grids
-- declare only 9: a shorter column would cut the key that joins the tables.

CREATE TABLE jz_jzyjbrdjb (
    jlxh        VARCHAR2(18) NOT NULL,
    djrq        DATE,
    bah         VARCHAR2(10),
    jzkh        VARCHAR2(20),
    brxm        VARCHAR2(50),
    csrq        DATE,
    xb          VARCHAR2(4),
    rysj        DATE,
    lxdh        VARCHAR2(20),
    zy          VARCHAR2(20),
    lxdz        VARCHAR2(100),
    ksdm        VARCHAR2(10),
    ksmc        VARCHAR2(20),
    cbzd        VARCHAR2(200),
    yjfj        VARCHAR2(20),
    tw          NUMBER(4,1),
    mb          NUMBER(3),
    ssy         NUMBER(3),
    szy         NUMBER(3),
    xybhd       NUMBER(5,4),
    hx          NUMBER(3),
    avpu        VARCHAR2(100),
    gcs_e       NUMBER(1),
    gcs_v       NUMBER(1),
    gcs_m       NUMBER(1),
    ttpf        NUMBER(2),
    jzfq        VARCHAR2(20),
    brqx        VARCHAR2(50),
    csbz        NUMBER(1),
    rytj        VARCHAR2(100),
    rytjmx      VARCHAR2(100),
    bz          VARCHAR2(50),
    djr         VARCHAR2(10),
    xgr         VARCHAR2(10),
    xgrq        DATE,
    hzksdm      VARCHAR2(60),
    hzksmc      VARCHAR2(120),
    ghyyxh      NUMBER(12),
    ghjlxh      NUMBER(12),
    ghsj        DATE,
    jzjlxh      NUMBER(12),
    jzsj        DATE,
    CONSTRAINT pk_jz_jzyjbrdjb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_jz_jzyjbrdjb_rysj ON jz_jzyjbrdjb (rysj);
COMMENT ON TABLE jz_jzyjbrdjb IS '急诊预检病人登记表';

CREATE TABLE jz_jzlqxxdjb (
    jlxh        NUMBER(12) NOT NULL,
    yjjlxh      VARCHAR2(18) NOT NULL,
    lqsj        DATE,
    ksdm        VARCHAR2(10),
    ksmc        VARCHAR2(20),
    cwh         VARCHAR2(10),
    lqzd        VARCHAR2(500),
    lqqx        VARCHAR2(20),
    csrq        DATE,
    lstd        NUMBER(1),
    jhc         NUMBER(1),
    jtsg        NUMBER(1),
    bz          VARCHAR2(50),
    djr         VARCHAR2(10),
    djrq        DATE,
    xgr         VARCHAR2(10),
    xgrq        DATE,
    CONSTRAINT pk_jz_jzlqxxdjb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_jz_jzlqxxdjb_yjjlxh ON jz_jzlqxxdjb (yjjlxh);
CREATE INDEX ix_jz_jzlqxxdjb_lqsj ON jz_jzlqxxdjb (lqsj);
COMMENT ON TABLE jz_jzlqxxdjb IS '急诊留抢信息登记表';

-- At most one departure per triage record: the reports join a stay to its
-- departure by yjjlxh alone and would count a stay twice otherwise.
CREATE TABLE jz_jzlqxxdjb0 (
    jlxh        NUMBER(12) NOT NULL,
    yjjlxh      VARCHAR2(18) NOT NULL,
    lqsj        DATE,
    lqqx        VARCHAR2(20),
    lqqxmx      VARCHAR2(100),
    ksmc        VARCHAR2(30),
    cwh         VARCHAR2(20),
    zyh         VARCHAR2(10),
    zytj        VARCHAR2(100),
    zytjmx      VARCHAR2(100),
    zlyy        VARCHAR2(50),
    ttpf        NUMBER(2),
    bz          VARCHAR2(50),
    djr         VARCHAR2(10),
    djrq        DATE,
    xgr         VARCHAR2(10),
    xgrq        DATE,
    CONSTRAINT pk_jz_jzlqxxdjb0 PRIMARY KEY (jlxh)
);
CREATE UNIQUE INDEX UIDX_JZ_JZLQXXDJB0_YJJLXH ON jz_jzlqxxdjb0 (yjjlxh);
CREATE INDEX ix_jz_jzlqxxdjb0_lqsj ON jz_jzlqxxdjb0 (lqsj);
COMMENT ON TABLE jz_jzlqxxdjb0 IS '急诊离抢信息登记表';

CREATE TABLE jz_jzrypgdjb (
    jlxh        NUMBER(12) NOT NULL,
    yjjlxh      VARCHAR2(18) NOT NULL,
    mbxh        NUMBER(12),
    djr         VARCHAR2(10),
    djrq        DATE,
    xgr         VARCHAR2(10),
    xgrq        DATE,
    CONSTRAINT pk_jz_jzrypgdjb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_jz_jzrypgdjb_yjjlxh ON jz_jzrypgdjb (yjjlxh);
CREATE INDEX ix_jz_jzrypgdjb_djrq ON jz_jzrypgdjb (djrq);
COMMENT ON TABLE jz_jzrypgdjb IS '急诊入院评估登记表';

CREATE TABLE jz_jzcspgdjb (
    jlxh        NUMBER(12) NOT NULL,
    yjjlxh      VARCHAR2(18) NOT NULL,
    mbxh        NUMBER(12),
    crams       NUMBER(3),
    rts         NUMBER(3),
    gcs         NUMBER(3),
    djr         VARCHAR2(10),
    djrq        DATE,
    xgr         VARCHAR2(10),
    xgrq        DATE,
    CONSTRAINT pk_jz_jzcspgdjb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_jz_jzcspgdjb_yjjlxh ON jz_jzcspgdjb (yjjlxh);
CREATE INDEX ix_jz_jzcspgdjb_djrq ON jz_jzcspgdjb (djrq);
COMMENT ON TABLE jz_jzcspgdjb IS '急诊创伤评估登记表';

CREATE TABLE jz_brjbxxk (
    jzkh        VARCHAR2(20) NOT NULL,
    bah         VARCHAR2(10),
    sfzhm       VARCHAR2(20),
    CONSTRAINT pk_jz_brjbxxk PRIMARY KEY (jzkh)
);
COMMENT ON TABLE jz_brjbxxk IS '病人基本信息库';
