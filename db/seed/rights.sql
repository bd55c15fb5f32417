-- Groups and rights of the demo: one administrator group with every right and
-- one group of clinicians with the report windows. The user rows themselves
-- (with their password digests) are written by scripts/demo-db.

INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_jzyjbrdjcx', 'JZYJBRDJCX_SAVE', '导出预检登记查询');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_jzlqxxdjcx', 'JZLQXXDJCX_SAVE', '导出留抢登记查询');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_jzlqxxdjcx0', 'JZLQXXDJCX0_SAVE', '导出离抢登记查询');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_cssz', 'CSSZ_EDIT', '修改系统参数');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_rights', 'RIGHTS_EDIT', '维护用户组权限');
INSERT INTO qxmxb (xtxh, cdx, qxdm, qxmc) VALUES (1, 'm_database_manager', 'DATABASE_BACKUP', '备份数据库');

INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 1, '系统管理员', 1);
INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 2, '急诊医护', 2);

INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0001', 1, 1);
INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 2, 0);

INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzyjbrdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqxxdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_jzlqxxdjcx0');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_cssz');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_rights');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_database_manager');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'JZYJBRDJCX_SAVE');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'JZLQXXDJCX_SAVE');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'JZLQXXDJCX0_SAVE');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'CSSZ_EDIT');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'RIGHTS_EDIT');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'DATABASE_BACKUP');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzyjbrdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqxxdjcx');
INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 2, 'm_jzlqxxdjcx0');
