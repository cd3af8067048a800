(use-modules (ice-9 control))

(define cleanups 0)

(define (leave-early i)
  (let/ec leave
    (dynamic-wind (lambda () #f) (lambda () (leave i)) (lambda () (set! cleanups (+ cleanups 1))))))

(define (recover i)
  (let/ec leave
    (with-exception-handler (lambda (c) (leave i)) (lambda () (error "Failed at" i)))))

(define (work)
  (set! cleanups 0)
  (let count ((i 0) (sum 0))
    (if (< i 500) (count (+ i 1) (+ sum (+ (leave-early i) (recover i)))) (+ sum cleanups))))
